/*
 * Judges a request by its headers and token, and returns a Refusal to send or nothing when it
 * passes. The two checks are independent, so the caller runs each one where it applies.
 */
#include "RequestGuard.h"

#include "SessionToken.h"

namespace telvora::shell {

RequestGuard::RequestGuard(int port, std::string token) : port_(port), token_(std::move(token)) {}

std::optional<Refusal> RequestGuard::checkSite(std::string_view host,
                                               std::optional<std::string_view> origin) const {
    const std::string port = ":" + std::to_string(port_);
    const bool ownHost = host == "127.0.0.1" + port || host == "localhost" + port;
    if (!ownHost) return Refusal{403, "This server answers only on 127.0.0.1" + port + "."};
    // A missing Origin passes, since browsers leave it out of ordinary page loads; "null" is
    // refused like a foreign one.
    if (origin && *origin != "http://127.0.0.1" + port && *origin != "http://localhost" + port)
        return Refusal{403, "Requests from other sites are refused."};
    return std::nullopt;
}

std::optional<Refusal> RequestGuard::checkToken(std::string_view offered) const {
    if (!tokenMatches(token_, offered)) return Refusal{401, "A valid session token is required."};
    return std::nullopt;
}

} // namespace telvora::shell

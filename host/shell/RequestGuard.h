#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace telvora::shell {

// Why a request is refused, with the status to answer.
struct Refusal {
    int status;
    std::string text;
};

// Other web pages and other hosts must not reach a server that can run repairs: the Host
// must be our own loopback address (no DNS rebinding), an Origin must be our own, and the
// token the window got at start must come with every command and event request.
class RequestGuard {
public:
    RequestGuard(int port, std::string token);

    std::optional<Refusal> checkSite(std::string_view host,
                                     std::optional<std::string_view> origin) const;
    std::optional<Refusal> checkToken(std::string_view offered) const;

    const std::string& token() const { return token_; }

private:
    int port_;
    std::string token_;
};

} // namespace telvora::shell

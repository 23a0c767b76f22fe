#pragma once

#include "../../platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

// A team store's address as libpq reads it (a postgresql:// URI or key=value pairs), and how it
// may be shown: the password never leaves this object.
class TeamStoreLocation {
public:
    static Result<TeamStoreLocation> parse(std::string_view address);

    const std::string& address() const { return address_; }
    // postgresql://user@host:port/database, each part only when the address gives it.
    const std::string& shown() const { return shown_; }
    // The message with any password of the address blotted out.
    std::string withoutSecrets(std::string message) const;

private:
    std::string address_;
    std::string shown_;
    std::vector<std::string> secrets_;
};

// The team store this process was pointed at: `--store-url` when a command was given one, else
// TELVORA_STORE_URL; empty for the user's own store.
std::string configuredTeamStoreAddress();
void setTeamStoreAddressOverride(std::string address);

} // namespace telvora::host

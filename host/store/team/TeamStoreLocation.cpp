/*
 * Parses a team store address with libpq's own parser and derives from it the text that may be
 * shown and the strings to blot out of messages. It also decides which address the process uses:
 * an override set at run time, guarded by a mutex, comes before the environment variable.
 */
#include "TeamStoreLocation.h"

#include "../../platform/Environment.h"

#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <optional>

namespace telvora::host {
namespace {

struct OptionsRelease {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// Collapses each run of whitespace into one space. A space is written only once another character
// follows, so both ends are trimmed: " bad\n\tport \n" becomes "bad port".
std::string oneLine(std::string text) {
    std::string line;
    bool space = false;
    for (const char character : text) {
        if (character == '\n' || character == '\r' || character == '\t' || character == ' ') {
            space = !line.empty();
            continue;
        }
        if (space) line += ' ';
        space = false;
        line += character;
    }
    return line;
}

std::mutex& overrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& addressOverride() {
    static std::optional<std::string> address;
    return address;
}

} // namespace

Result<TeamStoreLocation> TeamStoreLocation::parse(std::string_view address) {
    const std::string text(address);
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, OptionsRelease> options(
        PQconninfoParse(text.c_str(), &error));
    if (!options) {
        std::string reason = error != nullptr ? oneLine(error) : "libpq could not read it";
        // The reason was copied above, so libpq's buffer can go; freeing null is harmless.
        PQfreemem(error);
        // libpq quotes the part it stumbled on, which may be the password itself.
        TeamStoreLocation unread;
        unread.secrets_.push_back(text);
        return Failure{"the team store address is not valid: " + unread.withoutSecrets(reason)};
    }
    TeamStoreLocation location;
    location.address_ = text;
    std::string user, host, port, database, service;
    for (auto* option = options.get(); option->keyword != nullptr; ++option) {
        // libpq lists every option it knows, with null for those the address does not set.
        if (option->val == nullptr || *option->val == '\0') continue;
        const std::string_view keyword(option->keyword);
        if (keyword == "password")
            location.secrets_.emplace_back(option->val);
        else if (keyword == "user")
            user = option->val;
        else if (keyword == "host" || (keyword == "hostaddr" && host.empty()))
            host = option->val;
        else if (keyword == "port")
            port = option->val;
        else if (keyword == "dbname")
            database = option->val;
        else if (keyword == "service")
            service = option->val;
    }
    std::string shown = "postgresql://";
    if (!user.empty()) shown += user + "@";
    shown += host;
    if (!port.empty()) shown += ":" + port;
    if (!database.empty()) shown += "/" + database;
    if (!service.empty()) shown += "?service=" + service;
    // The whole address too, should a message ever repeat it.
    if (!location.secrets_.empty()) location.secrets_.push_back(text);
    location.shown_ = shown;
    return location;
}

std::string TeamStoreLocation::withoutSecrets(std::string message) const {
    for (const auto& secret : secrets_) {
        // An empty string is found at every position, so the loop below would insert asterisks
        // without end.
        if (secret.empty()) continue;
        // The search resumes after the three asterisks just written. With the password "*", "a*b"
        // becomes "a***b" and the search goes on at index 4; starting again at 1 would never
        // finish.
        for (auto at = message.find(secret); at != std::string::npos;
             at = message.find(secret, at + 3))
            message.replace(at, secret.size(), "***");
    }
    return oneLine(std::move(message));
}

std::string configuredTeamStoreAddress() {
    {
        // The copy is made under the lock, since another thread may be replacing the override. One
        // that has been set counts even when it is empty, and the environment is then not asked.
        std::lock_guard lock(overrideMutex());
        if (addressOverride()) return *addressOverride();
    }
    return environmentVariable("TELVORA_STORE_URL").value_or(std::string());
}

void setTeamStoreAddressOverride(std::string address) {
    std::lock_guard lock(overrideMutex());
    addressOverride() = std::move(address);
}

} // namespace telvora::host

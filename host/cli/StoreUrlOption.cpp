/*
 * Removes the team store option from the argument list, in both spellings, and sets its address as
 * the override for the store code. An empty result means success; a text is the usage problem to
 * show.
 */
#include "StoreUrlOption.h"

#include "store/team/TeamStoreLocation.h"

namespace telvora::cli {

std::optional<std::string> takeStoreUrlOption(std::vector<std::string>& args) {
    constexpr std::string_view option = "--store-url";
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string address;
        std::size_t taken = 1;
        if (args[i] == option) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return "--store-url needs a PostgreSQL address (a postgresql:// URL or "
                       "key=value settings).";
            address = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(std::string(option) + "=", 0) == 0) {
            // The 1 skips the equals sign: "--store-url=abc" leaves "abc".
            address = args[i].substr(option.size() + 1);
            if (address.empty()) return "--store-url needs a PostgreSQL address.";
        } else {
            continue;
        }
        host::setTeamStoreAddressOverride(address);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        // The next argument has moved into this place and must be looked at too. At index 0 the
        // unsigned value wraps around, and the loop's increment brings it back to 0.
        --i;
    }
    return std::nullopt;
}

} // namespace telvora::cli

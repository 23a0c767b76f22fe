/*
 * Implements the store command: storeCommand parses the arguments and hands over to printStatus or
 * copyTo, whose return value is the exit code. Results go to standard output, while errors and the
 * copy's progress message go to standard error, which keeps --json output parseable.
 */
#include "StoreCommand.h"

#include "store/Store.h"
#include "store/StoreCopy.h"
#include "store/StoreFolder.h"
#include "store/team/TeamStoreDatabase.h"

#include <iostream>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

int printStatus(bool json) {
    auto store = host::Store::openForUser();
    if (!store) {
        std::cerr << "telvora store: " << store.error() << '\n';
        return exitFailure;
    }
    const Json status = (*store)->status();
    const bool team = status.value("team", false);
    // The user's own store counts as available once it has opened. A team store must say so
    // itself, and a status without the "available" field counts as unreachable.
    const bool available = !team || status.value("available", false);
    if (json) {
        std::cout << status.dump(2) << '\n';
    } else if (!team) {
        // The path is looked up just for display. If that fails, its error text takes the place of
        // the path and the exit code stays that of success.
        auto file = host::storeFile();
        std::cout << "Your own store: " << (file ? file->string() : file.error()) << '\n';
    } else if (available) {
        std::cout << "Team store: " << status.value("location", "") << " (reachable)\n";
    } else {
        std::cout << host::teamStoreUnavailable << status.value("reason", "") << '\n';
    }
    // An unreachable team store is reported on standard output like any other status, so a script
    // has to look at the exit code, or at the JSON, to notice it.
    return available ? exitOk : exitFailure;
}

// Opens the database file of the user's own store directly instead of through Store::openForUser,
// which can lead to a team store. The source is therefore the local history whatever store is in
// use.
int copyTo(const std::string& address, bool json) {
    auto file = host::storeFile();
    if (!file) {
        std::cerr << "telvora store copy: " << file.error() << '\n';
        return exitFailure;
    }
    auto local = host::StoreDatabase::open(*file);
    if (!local) {
        std::cerr << "telvora store copy: " << local.error() << '\n';
        return exitFailure;
    }
    host::TeamStoreDatabase team(address);
    // One transaction on each side: a large history takes a while and ends all at once.
    std::cerr << "Copying your history and remediation sessions into " << team.location() << "…"
              << std::endl;
    // std::endl above has flushed the message, so it is visible while this call blocks. The counts
    // it returns are what both output forms print.
    auto copied = host::copyStore(**local, team);
    if (!copied) {
        std::cerr << "telvora store copy: " << copied.error() << '\n';
        return exitFailure;
    }
    if (json) {
        std::cout << Json{{"to", team.location()},
                          {"computers", copied->computers},
                          {"scansAdded", copied->scansAdded},
                          {"sessionsAdded", copied->sessionsAdded}}
                         .dump(2)
                  << '\n';
    } else {
        std::cout << "Copied to " << team.location() << ": " << copied->computers
                  << " computer(s), " << copied->scansAdded << " scan(s) and "
                  << copied->sessionsAdded << " remediation session(s) it did not hold yet.\n";
    }
    return exitOk;
}

} // namespace

CliCommand storeCommand() {
    CliCommand command{"store", "status [--json] | copy --to ADDRESS [--json]",
                       "Say which store the history is kept in and whether it can be reached; "
                       "copy your own history and remediation sessions into a team store "
                       "(copying again adds nothing twice).",
                       nullptr};
    // The lambda keeps its own copy of command for the usage errors, since the local variable is
    // gone when it runs. The copy is taken before run is assigned, so its own run is null.
    command.run = [command](const std::vector<std::string>& args) {
        if (args.empty()) return usageError(command, "say status or copy.");
        bool json = false;
        std::optional<std::string> to;
        // Options are read before the action is checked, so with an unknown action and an unknown
        // option the option is reported. --to belongs to copy alone: "status --to x" ends as an
        // unknown argument.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--json") {
                json = true;
            } else if (args[i] == "--to" && args[0] == "copy") {
                if (i + 1 >= args.size() || args[i + 1].empty())
                    return usageError(command, "--to needs the team store's address.");
                // Moves past the address so that the loop does not read it as an option. If --to
                // is repeated, the last address counts.
                to = args[++i];
            } else {
                return usageError(command, "unknown argument " + args[i] + ".");
            }
        }
        if (args[0] == "status") return printStatus(json);
        if (args[0] != "copy") return usageError(command, "unknown action " + args[0] + ".");
        // Checked after the loop because --to may stand before or after --json.
        if (!to) return usageError(command, "copy needs --to ADDRESS.");
        return copyTo(*to, json);
    };
    return command;
}

} // namespace telvora::cli

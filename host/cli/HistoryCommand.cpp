#include "HistoryCommand.h"

#include "HistoryTable.h"
#include "store/Store.h"

#include <iostream>
#include <optional>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Numbers as the page writes them: integers without a fraction.
std::string cellOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return "—";
}

std::string field(const Json& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? "—" : cellOf(*found);
}

int printComputers(const Json& computers) {
    if (computers.empty()) {
        std::cout << "No scans are stored yet.\n";
        return exitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : computers)
        rows.push_back({field(row, "computerName"), field(row, "latestScore"),
                        field(row, "latestFinishedAt"), field(row, "scanCount"),
                        field(row, "problemCount")});
    writeTextTable(std::cout, {"Computer", "Score", "Latest scan", "Scans", "Problems"}, rows);
    return exitOk;
}

int printHistory(const std::string& computer, const Json& history) {
    if (history.empty()) {
        std::cout << "No scans of " << computer << " are stored.\n";
        return exitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : history)
        rows.push_back({field(entry, "finishedAt"), field(entry, "healthScore"),
                        field(entry, "problemCount"), field(entry, "scanId")});
    writeTextTable(std::cout, {"Finished", "Score", "Problems", "Scan id"}, rows);
    return exitOk;
}

} // namespace

CliCommand historyCommand() {
    CliCommand command{"history", "[COMPUTER] [--json]",
                       "List the computers with stored scans, or the scans of one computer "
                       "(newest first); --json prints the stored records.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        std::optional<std::string> computer;
        bool json = false;
        for (const auto& arg : args) {
            if (arg == "--json") {
                json = true;
            } else if (arg.size() > 1 && arg[0] == '-') {
                return usageError(command, "unknown option " + arg + ".");
            } else if (computer) {
                return usageError(command, "only one computer can be listed at a time.");
            } else {
                computer = arg;
            }
        }
        auto store = host::Store::openForUser();
        auto listed = !store     ? host::Result<Json>(host::Failure{store.error()})
                      : computer ? (*store)->listScanHistory(*computer)
                                 : (*store)->listHistoryComputers();
        if (!listed) {
            std::cerr << "telvora history: " << listed.error() << '\n';
            return exitFailure;
        }
        if (json) {
            std::cout << listed->dump(2) << '\n';
            return exitOk;
        }
        return computer ? printHistory(*computer, *listed) : printComputers(*listed);
    };
    return command;
}

} // namespace telvora::cli

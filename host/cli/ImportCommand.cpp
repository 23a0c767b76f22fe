/*
 * Reads the scan files named on the command line, has each one imported into the user's store and
 * reports the outcome file by file. The arguments are checked in full before the store is opened,
 * so a usage error stores nothing. The files share one store, and a refused file does not stop the
 * ones after it; it only turns the exit code into a failure. Text lines are printed as the loop
 * goes, while the JSON array is collected and printed once at the end.
 */
#include "ImportCommand.h"

#include "FleetTexts.h"
#include "InputFile.h"
#include "fleet/ScanFileImport.h"
#include "store/Store.h"

#include <iostream>

namespace telvora::cli {

CliCommand importCommand() {
    CliCommand command{"import", "FILE... [--now ISO-TIME] [--lang en|fr] [--json]",
                       "Record scan payloads (telvora scan --save-payload) or analysis results "
                       "as scans of their computers; an invalid file is refused and nothing of "
                       "it stored. Exit 1 when any file was refused.",
                       nullptr};
    // The lambda keeps its own copy of command, taken while run is still null, so that usageError
    // can be given it after this function has returned.
    command.run = [command](const std::vector<std::string>& args) {
        std::vector<std::string> files;
        std::optional<std::string> now;
        std::string language = "en";
        bool json = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--json") {
                json = true;
            } else if (arg == "--now") {
                if (i + 1 >= args.size()) return usageError(command, "--now needs a time.");
                now = args[++i];
            } else if (arg == "--lang") {
                if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                    return usageError(command, "--lang must be en or fr.");
                language = args[++i];
            } else if (arg.size() > 1 && arg[0] == '-') {
                return usageError(command, "unknown option " + arg + ".");
            } else {
                // A lone "-" also lands here, because the option test needs more than one
                // character; readInputFile takes it as standard input.
                files.push_back(arg);
            }
        }
        if (files.empty()) return usageError(command, "name at least one file to import.");
        auto store = host::Store::openForUser();
        if (!store) {
            std::cerr << "telvora import: " << store.error() << '\n';
            return exitFailure;
        }
        const auto& texts = fleetTexts(language);
        bool anyRefused = false;
        // Gets one element per file, in command-line order: the imported record, or an object with
        // fileName and refused.
        auto outcomes = nlohmann::ordered_json::array();
        for (const auto& file : files) {
            std::string text;
            host::Result<host::StoreJson> imported = host::Failure{""};
            // A file that cannot be read is handled as a refusal, just like one that
            // importScanFile rejects.
            if (auto problem = readInputFile(file, text))
                imported = host::Failure{*problem};
            else
                imported = host::importScanFile(file, text, **store,
                                                now ? std::optional<std::string_view>(*now)
                                                    : std::nullopt);
            if (!imported) {
                anyRefused = true;
                // Refusals go to standard error with or without --json, so that standard output
                // stays one JSON document.
                std::cerr << fillFleetText(texts.importRefused,
                                           {{"file", file}, {"reason", imported.error()}})
                          << '\n';
                outcomes.push_back({{"fileName", file}, {"refused", imported.error()}});
                continue;
            }
            const auto& record = *imported;
            if (!json) {
                const std::string computer = record.value("computerName", "");
                // A record not marked usable gets the wording without a score.
                std::cout << (record.value("usable", false)
                                  ? fillFleetText(texts.imported,
                                                  {{"file", file},
                                                   {"computer", computer},
                                                   {"score", record["healthScore"].dump()}})
                                  : fillFleetText(texts.importedUnavailable,
                                                  {{"file", file}, {"computer", computer}}))
                          << '\n';
            }
            outcomes.push_back(record);
        }
        if (json) std::cout << outcomes.dump(2) << '\n';
        return anyRefused ? exitFailure : exitOk;
    };
    return command;
}

} // namespace telvora::cli

/*
 * Reads two stored results and prints the engine's comparison as JSON. Order matters: the first
 * path is the earlier result. Anything but two arguments is a usage error; a file or comparison
 * that fails returns the failure code.
 */
#include "CompareCommand.h"

#include "InputFile.h"
#include "api/EngineApi.h"

#include <iostream>

namespace telvora::cli {

CliCommand compareCommand() {
    CliCommand command{"compare", "BEFORE.json AFTER.json",
                       "Compare two stored analysis results and print the comparison as JSON.",
                       nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        if (args.size() != 2) return usageError(command, "give the earlier and the later result.");
        std::string before, after;
        // The pairs hold pointers, so each read fills before or after directly, and the first
        // unreadable file ends the command.
        for (auto [path, contents] : {std::pair{&args[0], &before}, std::pair{&args[1], &after}}) {
            if (auto error = readInputFile(*path, *contents)) {
                std::cerr << "telvora: " << *error << '\n';
                return exitFailure;
            }
        }
        auto response = api::compareResultsText(before, after);
        if (!response.ok) {
            std::cerr << response.text << '\n';
            return exitFailure;
        }
        std::cout << response.text << '\n';
        return exitOk;
    };
    return command;
}

} // namespace telvora::cli

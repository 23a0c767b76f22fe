/*
 * Turns a payload file into an analysis result on standard output. The arguments are checked
 * first, then the file is read and its text goes to the engine. A bad argument returns the usage
 * code with the command's usage, while an unreadable file or a refused payload returns the failure
 * code with the message on standard error.
 */
#include "AnalyzeCommand.h"

#include "InputFile.h"
#include "api/EngineApi.h"
#include "text/IsoDate.h"

#include <iostream>
#include <optional>

namespace telvora::cli {

CliCommand analyzeCommand() {
    CliCommand command{"analyze", "PAYLOAD.json [--now ISO-TIME] [--target NAME]",
                       "Analyse a stored scan payload and print the analysis result as JSON "
                       "(- reads standard input).",
                       nullptr};
    // The lambda keeps its own copy of the command, taken while run is still empty, for the name
    // and usage in error messages.
    command.run = [command](const std::vector<std::string>& args) {
        std::optional<std::string> path, now;
        std::string target;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--now" || arg == "--target") {
                if (i + 1 >= args.size()) return usageError(command, arg + " needs a value.");
                (arg == "--now" ? now.emplace() : target) = args[++i];
            } else if (arg.size() > 1 && arg[0] == '-') {
                return usageError(command, "unknown option " + arg + ".");
            } else if (path) {
                return usageError(command, "only one payload file can be analysed at a time.");
            } else {
                // A lone - also lands here, because the option test asks for more than one
                // character.
                path = arg;
            }
        }
        if (!path) return usageError(command, "the payload file is missing.");
        if (now && !text::parseIsoDateTime(*now))
            return usageError(command, "--now must be an ISO 8601 date-time: " + *now);
        std::string payload;
        if (auto error = readInputFile(*path, payload)) {
            std::cerr << "telvora: " << *error << '\n';
            return exitFailure;
        }
        auto response = api::analyzePayloadText(
            payload, target, now ? std::optional<std::string_view>(*now) : std::nullopt);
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

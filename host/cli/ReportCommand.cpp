/*
 * Turns a saved analysis result into a report file. The arguments fill a ReportExportRequest, the
 * analysis is read and checked, the simulator mark is looked up in the store, and the optional
 * comparison and session list are added before exportReport builds and saves the report. Standard
 * output gets the saved path and the messages go to standard error. A previous result that does
 * not fit costs only the comparison, while an unreadable file or a comparison that fails ends the
 * command.
 */
#include "ReportCommand.h"

#include "InputFile.h"
#include "ReportExport.h"
#include "ScanExplanationTexts.h"
#include "api/EngineApi.h"
#include "platform/PathText.h"
#include "store/ComputerName.h"
#include "store/ScanHistoryEntry.h"
#include "store/Store.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Wraps readInputFile so that callers only have to stop on an empty result: the error has been
// printed by then.
std::optional<std::string> readOrComplain(const std::string& path) {
    std::string contents;
    if (auto error = readInputFile(path, contents)) {
        std::cerr << "telvora report: " << *error << '\n';
        return std::nullopt;
    }
    return contents;
}

// Gives the form of the computer name in which two results are compared. A result without a target
// object falls back to the normalized empty name.
std::string normalizedTarget(const Json& result) {
    const auto target = result.find("target");
    if (target == result.end() || !target->is_object() || !(*target)["computerName"].is_string())
        return host::normalizeComputerName("");
    return host::normalizeComputerName((*target)["computerName"].get<std::string>());
}

// The analysis result has no room for the simulator's mark; the store kept it beside the scan.
// A scan the store does not hold (or a store that cannot be read) is reported unmarked.
bool isSimulatedInStore(const Json& result) {
    auto store = host::Store::openForUser();
    if (!store) return false;
    const auto simulated = (*store)->isStoredScanSimulated(result);
    return simulated && *simulated;
}

} // namespace

CliCommand reportCommand() {
    CliCommand command{
        "report",
        "ANALYSIS.json [--previous ANALYSIS.json] [--sessions SESSIONS.json] [--lang en|fr] "
        "[--html|--pdf] [--out PATH]",
        "Write the report of an analysis result (PDF by default) and print the saved path.",
        nullptr};
    command.run = [command](const std::vector<std::string>& args) {
        std::optional<std::string> analysisPath, previousPath, sessionsPath;
        ReportExportRequest request;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // Moves i past the option's value, so that the loop does not read it as an argument of
            // its own. The next argument is taken whatever it looks like, even if it starts with a
            // dash.
            const auto value = [&]() -> std::optional<std::string> {
                if (i + 1 >= args.size()) return std::nullopt;
                return args[++i];
            };
            if (arg == "--previous" || arg == "--sessions" || arg == "--lang" || arg == "--out") {
                auto given = value();
                if (!given) return usageError(command, arg + " needs a value.");
                if (arg == "--previous") previousPath = *given;
                if (arg == "--sessions") sessionsPath = *given;
                if (arg == "--out") request.out = host::pathFromUtf8(*given);
                if (arg == "--lang") {
                    if (*given != "en" && *given != "fr")
                        return usageError(command, "--lang takes en or fr.");
                    request.locale = *given;
                }
            } else if (arg == "--html" || arg == "--pdf") {
                // The last of --html and --pdf wins.
                request.pdf = arg == "--pdf";
            } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
                return usageError(command, "unknown option " + arg + ".");
            } else if (!analysisPath) {
                // A lone "-" gets past the option test and is read as standard input.
                analysisPath = arg;
            } else {
                return usageError(command, "give one analysis result.");
            }
        }
        if (!analysisPath) return usageError(command, "give the analysis result to report on.");

        auto analysis = readOrComplain(*analysisPath);
        if (!analysis) return exitFailure;
        // With exceptions turned off, text that does not parse gives a discarded value. That is
        // not an object, so the check below catches broken JSON as well as arrays and plain
        // values.
        const Json current = Json::parse(*analysis, nullptr, false);
        if (!current.is_object()) {
            std::cerr << "telvora report: the analysis result must be a JSON object.\n";
            return exitFailure;
        }
        if (!host::isScanUsable(current)) {
            std::cerr << "telvora report: no report for this scan: it does not contain enough "
                         "completed diagnostic data.\n";
            return exitFailure;
        }
        // The text goes into the request as it was read; the parsed value serves the checks and
        // the store lookup here.
        request.analysisJson = *analysis;
        request.simulated = isSimulatedInStore(current);
        // Standard output keeps the saved path alone.
        if (request.simulated) std::cerr << scanExplanationTexts(request.locale).simulated << '\n';
        if (previousPath) {
            auto previous = readOrComplain(*previousPath);
            if (!previous) return exitFailure;
            const Json before = Json::parse(*previous, nullptr, false);
            // Compared as the app compares: the same computer, both with usable data.
            if (!before.is_object() || !host::isScanUsable(before) ||
                normalizedTarget(before) != normalizedTarget(current)) {
                std::cerr << "telvora report: the previous result is not an earlier usable scan "
                             "of the same computer; the report has no comparison.\n";
            } else {
                auto comparison = api::compareResultsText(*previous, *analysis);
                // The text is the comparison JSON when ok is set and the error message otherwise.
                if (!comparison.ok) {
                    std::cerr << "telvora report: " << comparison.text << '\n';
                    return exitFailure;
                }
                request.comparisonJson = comparison.text;
            }
        }
        if (sessionsPath) {
            auto sessions = readOrComplain(*sessionsPath);
            if (!sessions) return exitFailure;
            // Not parsed here: exportReport refuses it unless it is one JSON value. Without
            // --sessions the request keeps its default, an empty list.
            request.sessionsJson = *sessions;
        }
        auto saved = exportReport(request);
        if (!saved) {
            std::cerr << "telvora report: " << saved.error() << '\n';
            return exitFailure;
        }
        std::cout << *saved << '\n';
        return exitOk;
    };
    return command;
}

} // namespace telvora::cli

/*
 * Scans many computers in one run and reports how each ended, as a table or as JSON. Options and
 * targets are settled before anything starts; then this thread polls the run and passes each
 * status to the progress display on standard error. Once the run has ended, its targets are joined
 * by the refused names, sorted, counted and printed on standard output. The same counts give the
 * closing summary and the exit code.
 */
#include "FleetScanCommand.h"

#include "FleetScanProgress.h"
#include "FleetTexts.h"
#include "HistoryTable.h"
#include "InputFile.h"
#include "ScanProgressLine.h"
#include "commands/HostServices.h"
#include "fleet/FleetScanRun.h"
#include "fleet/FleetTargets.h"
#include "report/ScoreBandLabel.h"
#include "shell/ExitSignals.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

// The initial values hold for options that are not given. Names from the command line and from
// target files gather in one list, in the order of the arguments.
struct FleetScanOptions {
    std::vector<std::string> names;
    int parallel = host::fleetParallelDefault;
    std::string language = "en";
    bool json = false;
};

std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Completed scans worst first, then the unavailable, failed, stopped and refused computers.
int outcomeRank(const std::string& state) {
    static const std::map<std::string, int> ranks{
        {"completed", 0}, {"unavailable", 1}, {"failed", 2}, {"stopped", 3}, {"refused", 4}};
    const auto found = ranks.find(state);
    // A state not in the map sorts after all the known ones.
    return found == ranks.end() ? 5 : found->second;
}

// Orders by outcome, then by lower score, then by name: a completed scan with score 40 comes
// before one with 85, and both come before a failed one.
void sortWorstFirst(std::vector<Json>& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](const Json& a, const Json& b) {
        const int rankA = outcomeRank(textOf(a, "state"));
        const int rankB = outcomeRank(textOf(b, "state"));
        if (rankA != rankB) return rankA < rankB;
        // The conditional yields a temporary copy, which the const reference keeps alive to the
        // end of the comparison.
        const auto& scoreA = a.contains("healthScore") ? a["healthScore"] : Json(nullptr);
        const auto& scoreB = b.contains("healthScore") ? b["healthScore"] : Json(nullptr);
        if (scoreA.is_number() && scoreB.is_number() && scoreA != scoreB)
            return scoreA.get<double>() < scoreB.get<double>();
        return textOf(a, "name") < textOf(b, "name");
    });
}

// Returns the sentence to show when an argument is wrong, or nullopt when all were read. After a
// problem the options may be half filled, and the caller drops them.
std::optional<std::string> readOptions(const std::vector<std::string>& args,
                                       FleetScanOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--lang") {
            if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                return "--lang must be en or fr.";
            options.language = args[++i];
        } else if (arg == "--parallel") {
            if (i + 1 >= args.size()) return "--parallel needs a number.";
            const std::string& value = args[++i];
            // Read as long long so that a number too large for int reaches refuseParallelCount
            // unchanged. The narrowing cast is made only once that check has passed.
            long long parallel = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), parallel);
            // Both tests are needed: "abc" and an overflowing number set the error, while "4x"
            // parses as 4 without one and is caught because reading stopped at the "x".
            if (error != std::errc() || end != value.data() + value.size())
                return "--parallel needs a whole number, not " + value + ".";
            if (auto refusal = host::refuseParallelCount(parallel)) return *refusal;
            options.parallel = static_cast<int>(parallel);
        } else if (arg == "--targets") {
            if (i + 1 >= args.size()) return "--targets needs a file.";
            std::string text;
            if (auto problem = readInputFile(args[++i], text)) return *problem;
            // A file's names are added at the place of its option, and --targets may be given more
            // than once.
            for (auto& name : host::readTargetLines(text))
                options.names.push_back(std::move(name));
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not count as an option and is taken as a target name.
            return "unknown option " + arg + ".";
        } else {
            options.names.push_back(arg);
        }
    }
    return std::nullopt;
}

// Builds the same five cells for the live progress and for the final table, so a computer reads
// alike in both. A completed target must carry a numeric healthScore, a topProblem and a
// problemCount, as these are read without a check.
std::vector<std::string> tableRow(const Json& target, const FleetTexts& texts, bool french) {
    const std::string state = textOf(target, "state");
    // Only a completed scan has a score band; for the others this column tells the outcome. A
    // state not named here reads as refused.
    std::string band;
    if (state == "completed")
        band = report::scoreBandLabel(target["healthScore"].get<double>(), french);
    else if (state == "unavailable")
        band = texts.unavailable;
    else if (state == "failed")
        band = texts.failed;
    else if (state == "stopped")
        band = texts.stopped;
    else
        band = texts.refused;
    // The last column explains the row: the top problem of a completed scan, the reason of a
    // refusal, or the error of any other outcome. If nothing is found, a dash is shown.
    std::string detail;
    if (state == "completed") {
        const auto& top = target["topProblem"];
        if (top.is_object()) {
            detail = textOf(top["titles"], french ? "fr" : "en");
            if (detail.empty()) detail = textOf(top["titles"], "en");
        }
    } else {
        detail = textOf(target, state == "refused" ? "reason" : "error");
    }
    return {textOf(target, "name"),
            target.contains("healthScore") && target["healthScore"].is_number()
                ? target["healthScore"].dump()
                : "—",
            band, state == "completed" ? target["problemCount"].dump() : "—",
            detail.empty() ? "—" : detail};
}

struct Tally {
    std::size_t usable = 0, unavailable = 0, failed = 0, stopped = 0, refused = 0;
};

// A target with an unknown state is counted nowhere, so the counts can add up to less than the
// number of targets.
Tally tallyOf(const std::vector<Json>& targets) {
    Tally tally;
    for (const auto& target : targets) {
        const std::string state = textOf(target, "state");
        if (state == "completed") ++tally.usable;
        if (state == "unavailable") ++tally.unavailable;
        if (state == "failed") ++tally.failed;
        if (state == "stopped") ++tally.stopped;
        if (state == "refused") ++tally.refused;
    }
    return tally;
}

// The first match wins, so the order ranks the outcomes: one stopped and two failed scans give
// exitInterrupted, not exitFailure.
int exitCodeOf(const Tally& tally) {
    if (tally.stopped > 0) return exitInterrupted;
    if (tally.failed > 0 || tally.refused > 0) return exitFailure;
    // Reached only when no scan stopped or failed and no name was refused, so a script can tell
    // missing data from a failure.
    if (tally.unavailable > 0) return 3;
    return exitOk;
}

} // namespace

int runFleetScan(const CliCommand& command, const std::vector<std::string>& args) {
    FleetScanOptions options;
    if (auto problem = readOptions(args, options)) return usageError(command, *problem);
    host::FleetTargets targets;
    // A problem returned here ends the command before any scan. Names refused one by one land in
    // targets.refused instead and are reported beside the scanned computers.
    if (auto problem = host::collectFleetTargets(options.names, targets))
        return usageError(command, *problem);
    const auto& texts = fleetTexts(options.language);
    const bool french = options.language == "fr";

    // Before any thread starts, so that Ctrl+C reaches this thread as a request to stop.
    shell::ExitSignals exitSignals;
    // Declared before the services that receive it, so it is destroyed after them. The display
    // does not depend on events, as it polls the run's status.
    host::SilentEventSink events;
    host::HostServices services(events);
    // Kept outside the block below because the results must outlast the run.
    std::vector<Json> outcomes;
    {
        // The run uses the scans and the store of `services`, the latter through a callback
        // holding a reference. The enclosing block destroys the run before services.shutdown() is
        // called.
        host::FleetScanRun run(
            services.scans(), [&services] { return services.store(); }, targets.names,
            options.parallel);
        // The redrawn block needs both a known width and a terminal that takes cursor moves. If
        // either is missing, the display gets no width and prints plain lines.
        const auto width = standardErrorTerminalWidth();
        FleetScanProgress progress(width && standardErrorTakesCursorMoves() ? width : std::nullopt,
                                   texts, std::cerr);
        bool stopping = false;
        while (!run.ended()) {
            // This wait is also the pause between two polls, at most 250 ms. Only the first Ctrl+C
            // requests the stop; the loop then goes on until the run has ended, so that the
            // running scans can report their final state.
            if (exitSignals.waitFor(std::chrono::milliseconds(250)) && !stopping) {
                stopping = true;
                run.requestStop();
                progress.note(std::string(texts.stopping));
            }
            progress.show(run.status(),
                          [&](const Json& target) { return tableRow(target, texts, french); });
        }
        // The run may end after the last status shown in the loop. Reading it once more picks up
        // the computers that finished in between.
        Json ended = run.status();
        progress.show(ended, [&](const Json& target) { return tableRow(target, texts, french); });
        progress.finish();
        for (auto& target : ended["targets"])
            outcomes.push_back(std::move(target));
    }
    services.shutdown();
    // These names never entered the run, so they get entries of the same shape here, which lets
    // sorting, counting and tableRow treat them like the rest.
    for (const auto& refused : targets.refused)
        outcomes.push_back(
            Json{{"name", refused.name}, {"state", "refused"}, {"reason", refused.reason}});
    sortWorstFirst(outcomes);
    // Counted before the JSON branch moves the entries out of `outcomes`; from there on only the
    // tally is used.
    const Tally tally = tallyOf(outcomes);

    if (options.json) {
        Json targetsJson = Json::array();
        for (auto& outcome : outcomes)
            targetsJson.push_back(std::move(outcome));
        // Repeated names are reported apart from the total: 8 accepted and 2 refused names give
        // 10, whatever the number of duplicates.
        std::cout << Json{{"total", targets.names.size() + targets.refused.size()},
                          {"duplicates", targets.duplicates},
                          {"summary",
                           {{"usable", tally.usable},
                            {"unavailable", tally.unavailable},
                            {"failed", tally.failed},
                            {"stopped", tally.stopped},
                            {"refused", tally.refused}}},
                          {"targets", std::move(targetsJson)}}
                         .dump(2)
                  << '\n';
    } else {
        std::vector<std::vector<std::string>> rows;
        for (const auto& outcome : outcomes)
            rows.push_back(tableRow(outcome, texts, french));
        writeTextTable(std::cout,
                       {std::string(texts.computer), std::string(texts.score),
                        std::string(texts.band), std::string(texts.problems),
                        std::string(texts.topProblemOrReason)},
                       rows);
    }
    // This note and the summary go to standard error, so standard output holds nothing but the
    // table or the JSON.
    if (targets.duplicates > 0)
        std::cerr << fillFleetText(texts.duplicates,
                                   {{"count", std::to_string(targets.duplicates)}})
                  << '\n';
    std::cerr << fillFleetText(texts.summary, {{"usable", std::to_string(tally.usable)},
                                               {"unavailable", std::to_string(tally.unavailable)},
                                               {"failed", std::to_string(tally.failed)},
                                               {"stopped", std::to_string(tally.stopped)},
                                               {"refused", std::to_string(tally.refused)}})
              << '\n';
    return exitCodeOf(tally);
}

} // namespace telvora::cli

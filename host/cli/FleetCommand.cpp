/*
 * Reads the stored scans and prints either the computers or the problems they share, and hands
 * `scan` on to the fleet scan runner. Arguments are checked first; then the store is opened and
 * one list is fetched as JSON, with a failure of either step ending in the same error branch. With
 * --json that list is printed unchanged; otherwise it becomes rows of text cells for
 * writeTextTable. Rows keep the order the store gives them, as nothing is sorted here.
 */
#include "FleetCommand.h"

#include "FleetScanCommand.h"
#include "FleetTexts.h"
#include "HistoryTable.h"
#include "report/ScoreBandLabel.h"
#include "store/Store.h"

#include <iostream>

namespace telvora::cli {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t namesShownPerProblem = 5;

// A missing key, a null and a value of another type all give "", so callers need only one test for
// "no text".
std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::string numberCell(const Json& value) {
    return value.is_number() ? value.dump() : "—";
}

// Negative numbers already carry their sign, so only rises get one: 4 gives "+4", -3 gives "-3"
// and 0 stays "0".
std::string changeCell(const Json& value) {
    if (!value.is_number()) return "—";
    const double change = value.get<double>();
    return (change > 0 ? "+" : "") + value.dump();
}

// A computer without a top problem has no object here and gets a dash. A title missing in the
// chosen language falls back to the English one.
std::string problemTitle(const Json& problem, const std::string& language) {
    if (!problem.is_object()) return "—";
    const auto titles = problem.find("titles");
    if (titles == problem.end()) return "—";
    std::string title = textOf(*titles, language.c_str());
    return title.empty() ? textOf(*titles, "en") : title;
}

int printFleet(const Json& fleet, const std::string& language) {
    const auto& texts = fleetTexts(language);
    const auto& computers = fleet["computers"];
    if (computers.empty()) {
        std::cout << texts.noComputers << '\n';
        return exitOk;
    }
    bool anySimulated = false;
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : computers) {
        const auto& score = row["healthScore"];
        // The order of these cells must match the header built after the loop.
        std::vector<std::string> cells{
            textOf(row, "computerName"),
            numberCell(score),
            score.is_number()
                ? std::string(report::scoreBandLabel(score.get<double>(), language == "fr"))
                : std::string(texts.unavailable),
            changeCell(row["scoreChange"]),
            textOf(row, "finishedAt"),
            numberCell(row["problemCount"]),
            problemTitle(row["topProblem"], language)};
        // The mark is an eighth cell added only to simulated rows, so the other rows stay one cell
        // shorter. It has to come last, or the cells after it would shift under the wrong
        // headings.
        if (row.value("simulated", false)) {
            cells.emplace_back(texts.simulated);
            anySimulated = true;
        }
        rows.push_back(std::move(cells));
    }
    std::vector<std::string> header{std::string(texts.computer),  std::string(texts.score),
                                    std::string(texts.band),      std::string(texts.change),
                                    std::string(texts.scanned),   std::string(texts.problems),
                                    std::string(texts.topProblem)};
    if (anySimulated) header.emplace_back(texts.endpoint);
    writeTextTable(std::cout, header, rows);
    return exitOk;
}

int printProblems(const Json& listed, const std::string& language) {
    const auto& texts = fleetTexts(language);
    const auto& problems = listed["problems"];
    if (problems.empty()) {
        std::cout << texts.noProblems << '\n';
        return exitOk;
    }
    std::vector<std::vector<std::string>> rows;
    for (const auto& problem : problems) {
        std::string names;
        std::size_t shown = 0;
        for (const auto& computer : problem["computers"]) {
            if (shown == namesShownPerProblem) break;
            // The separator goes before each name but the first, and the same expression counts
            // the name as shown.
            names += (shown++ == 0 ? "" : ", ") + textOf(computer, "computerName");
        }
        const std::size_t count = problem["computers"].size();
        // The total comes from the whole list, not from the names printed: 7 computers give five
        // names and then ", +2", while exactly 5 give no suffix.
        if (count > shown) names += ", +" + std::to_string(count - shown);
        rows.push_back(
            {problemTitle(problem, language), numberCell(problem["computerCount"]), names});
    }
    writeTextTable(std::cout, {std::string(texts.problem), "#", std::string(texts.computers)},
                   rows);
    return exitOk;
}

} // namespace

CliCommand fleetCommand() {
    CliCommand command{
        "fleet",
        "[problems] [--lang en|fr] [--json] | scan [TARGET...] [--targets FILE] [--parallel N] "
        "[--lang en|fr] [--json]",
        "List every computer with its latest scan, worst first; `problems`: the problems they "
        "share, most widespread first; `scan`: scan many computers at once.",
        nullptr};
    // The lambda keeps its own copy for usageError, since the local command is gone once this
    // function has returned.
    command.run = [command](const std::vector<std::string>& args) {
        // This comes before the option loop because `scan` takes targets and options which that
        // loop would refuse.
        if (!args.empty() && args.front() == "scan")
            return runFleetScan(command, std::vector<std::string>(args.begin() + 1, args.end()));
        bool problems = false;
        bool json = false;
        std::string language = "en";
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--json") {
                json = true;
            } else if (arg == "--lang") {
                if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "fr"))
                    return usageError(command, "--lang must be en or fr.");
                language = args[++i];
            } else if (arg == "problems" && i == 0) {
                // Accepted only as the first argument: `fleet --json problems` ends in the usage
                // error below.
                problems = true;
            } else {
                return usageError(command, "unknown argument " + arg + ".");
            }
        }
        auto store = host::Store::openForUser();
        // An open failure is wrapped in the same Result type as the lists, so one check covers
        // both. Testing `!store` first keeps the store from being dereferenced when it did not
        // open.
        auto listed = !store     ? host::Result<Json>(host::Failure{store.error()})
                      : problems ? (*store)->listFleetProblems()
                                 : (*store)->listFleet();
        if (!listed) {
            std::cerr << "telvora fleet: " << listed.error() << '\n';
            return exitFailure;
        }
        // The JSON holds the stored data in full, so --lang has no effect on it.
        if (json) {
            std::cout << listed->dump(2) << '\n';
            return exitOk;
        }
        return problems ? printProblems(*listed, language) : printFleet(*listed, language);
    };
    return command;
}

} // namespace telvora::cli

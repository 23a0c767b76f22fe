/*
 * Keeps one summary row for each computer and builds the fleet lists from these rows. A new scan
 * result goes through updateFleetRow, which combines it with the computer's history and stores the
 * row as JSON text under the normalized name. The two list functions read those rows alone, not
 * the scans, while rebuildFleetSummary feeds the stored latest scans through the same update.
 * Stored text is parsed without exceptions, and the small read helpers turn absent or wrongly
 * typed fields into empty text or null.
 */
#include "FleetSummary.h"

#include "ComputerName.h"
#include "RecordedBy.h"
#include "ScanHistory.h"
#include "api/EngineApi.h"
#include "health/ScoreBand.h"
#include "text/Collation.h"
#include "text/Severity.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace telvora::host {
namespace {

// A missing field, a field of another type and an empty text all give "", so callers treat the
// three alike.
std::string textOf(const StoreJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Returns a copy, with null for a missing key, so callers test the type of the value before they
// use it.
StoreJson valueOf(const StoreJson& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found != object.end() ? *found : StoreJson(nullptr);
}

// The titles the product gives the problem in each language; its own title when the engine
// cannot read it (an older stored result).
StoreJson problemTitles(const StoreJson& problem) {
    StoreJson titles = StoreJson::object();
    const std::string text = problem.dump();
    for (const char* language : {"en", "fr"}) {
        const auto shown = api::problemDisplayTextJson(text, language);
        std::string title;
        // If the engine's answer cannot be parsed, the discarded value is no object, textOf gives
        // "" and the problem's own title is used below.
        if (shown.ok) title = textOf(StoreJson::parse(shown.text, nullptr, false), "title");
        titles[language] = title.empty() ? textOf(problem, "title") : title;
    }
    return titles;
}

StoreJson problemBriefs(const StoreJson& result) {
    StoreJson briefs = StoreJson::array();
    const auto problems = valueOf(result, "problems");
    if (!problems.is_array()) return briefs;
    // A problem without an id is dropped, since listFleetProblems groups by id.
    for (const auto& problem : problems)
        if (!textOf(problem, "id").empty()) briefs.push_back(fleetProblemBrief(problem));
    return briefs;
}

// The newest usable score in the history before the row's scan.
StoreJson previousScoreOf(const StoreJson& history, const std::string& scanId,
                          const std::string& finishedAt) {
    // The first entry that fits wins, so the history must come newest first. The times are
    // compared as text, which needs a format whose text order is its time order.
    for (const auto& entry : history) {
        if (textOf(entry, "scanId") == scanId || textOf(entry, "finishedAt") > finishedAt) continue;
        const auto score = valueOf(entry, "healthScore");
        if (score.is_number()) return score;
    }
    // Null means that there is no earlier score, which is not the same as a score of 0.
    return nullptr;
}

void setScoreChange(StoreJson& row) {
    const auto& score = row["healthScore"];
    const auto& previous = row["previousScore"];
    if (!score.is_number() || !previous.is_number()) {
        row["scoreChange"] = nullptr;
        return;
    }
    // A positive change is an improvement: 72 after 65 gives 7, and 72.5 after 65 gives 7.5.
    const double change = score.get<double>() - previous.get<double>();
    // Whole scores give a whole change, written as the scores are.
    if (score.is_number_integer() && previous.is_number_integer())
        row["scoreChange"] = static_cast<long long>(change);
    else
        row["scoreChange"] = change;
}

// Gives null when the scan is not in the history.
StoreJson recorderInHistory(const StoreJson& history, const StoreJson& result) {
    const std::string scanId = textOf(result, "scanId");
    for (const auto& entry : history)
        if (textOf(entry, "scanId") == scanId) return valueOf(entry, "recordedBy");
    return nullptr;
}

// Builds the part of a row that depends on the scan alone. The previous score, the change and the
// scan count are placeholders here, which updateFleetRow fills from the history.
StoreJson rowOfScan(const StoreJson& result, bool simulated) {
    const bool usable = isScanUsable(result);
    const auto score = valueOf(result, "healthScore");
    // A scan that is unusable or has no score still gets its row, but with a null score and band
    // and no problems, so the computer stays in the list.
    const bool scored = usable && score.is_number();
    StoreJson problems = problemBriefs(result);
    // Nothing is sorted here: the first problem in the result that has an id becomes the top one.
    StoreJson top = problems.empty() ? StoreJson(nullptr) : problems.front();
    std::string computerName = historyComputerName(result);
    return StoreJson{
        {"computerName", computerName},
        {"targetComputerName", textOf(valueOf(result, "target"), "computerName")},
        {"scanId", textOf(result, "scanId")},
        {"finishedAt", textOf(result, "finishedAt")},
        {"usable", usable},
        {"healthScore", scored ? score : StoreJson(nullptr)},
        {"band", scored ? StoreJson(std::string(health::scoreBand(score.get<double>()).band))
                        : StoreJson(nullptr)},
        {"previousScore", nullptr},
        {"scoreChange", nullptr},
        {"scanCount", 0},
        {"problemCount", scored ? problems.size() : 0},
        {"topProblem", scored ? top : StoreJson(nullptr)},
        {"simulated", simulated},
        {"problems", scored ? problems : StoreJson::array()},
    };
}

std::vector<StoreJson> readRows(StoreEntries& entries) {
    std::vector<StoreJson> rows;
    for (const auto& text : entries.readFleetRows()) {
        auto row = StoreJson::parse(text, nullptr, false);
        // Rows that cannot be parsed or have no computer name are left out, so one damaged row
        // does not spoil the whole list.
        if (row.is_object() && !textOf(row, "computerName").empty()) rows.push_back(std::move(row));
    }
    return rows;
}

// Computers with a score come first, the lowest on top, then those without one: 40, 85, null.
// Equal scores, and rows without any, go by name. Reading a const row with [] needs the key to
// exist, which rowOfScan ensures by writing null for a missing score.
bool worseFirst(const StoreJson& a, const StoreJson& b) {
    const auto& scoreA = a["healthScore"];
    const auto& scoreB = b["healthScore"];
    if (scoreA.is_number() != scoreB.is_number()) return scoreA.is_number();
    if (scoreA.is_number() && scoreA.get<double>() != scoreB.get<double>())
        return scoreA.get<double>() < scoreB.get<double>();
    return text::collatedLess(textOf(a, "computerName"), textOf(b, "computerName"));
}

} // namespace

// The titles are stored in both languages, so listing the problems later needs no call to the
// engine.
StoreJson fleetProblemBrief(const StoreJson& problem) {
    return StoreJson{{"id", textOf(problem, "id")},
                     {"severity", textOf(problem, "severity")},
                     {"titles", problemTitles(problem)}};
}

void updateFleetRow(StoreEntries& entries, const StoreJson& result, bool simulated,
                    const StoreJson& history, const StoreJson& recordedBy) {
    const std::string key = normalizeComputerName(historyComputerName(result));

    StoreJson row;
    if (const auto stored = entries.readFleetRow(key))
        row = StoreJson::parse(*stored, nullptr, false);
    // Saving an older scan again must not replace the row of a newer one: if the stored row
    // finished at 10:00 and this result at 09:00, the row stays. The same scan id always rewrites
    // its row, and so does a stored row that cannot be parsed.
    const bool keepsNewer = row.is_object() && textOf(row, "scanId") != textOf(result, "scanId") &&
                            textOf(row, "finishedAt") > textOf(result, "finishedAt");
    if (!keepsNewer) {
        row = rowOfScan(result, simulated);
        // A recorder passed in wins. Without one, as in rebuildFleetSummary, it is looked up in
        // the history by scan id.
        markRecordedBy(row,
                       recordedBy.is_object() ? recordedBy : recorderInHistory(history, result));
    }
    // These fields are renewed for a kept row too, since the history may have grown. The previous
    // score is sought from the row's own scan, which is not always the scan passed in.
    row["scanCount"] = history.size();
    row["previousScore"] =
        previousScoreOf(history, textOf(row, "scanId"), textOf(row, "finishedAt"));
    setScoreChange(row);
    entries.writeFleetRow(key, row.dump());
}

StoreJson listFleet(StoreEntries& entries) {
    std::vector<StoreJson> rows = readRows(entries);
    std::sort(rows.begin(), rows.end(), worseFirst);
    StoreJson computers = StoreJson::array();
    for (auto& row : rows) {
        // Each row stores its whole problem list, but this answer carries only the count and the
        // top problem.
        row.erase("problems");
        computers.push_back(std::move(row));
    }
    return StoreJson{{"computers", std::move(computers)}};
}

StoreJson listFleetProblems(StoreEntries& entries) {
    std::vector<StoreJson> rows = readRows(entries);
    // Sorting the rows first puts the computers under each problem in name order, because they are
    // appended as the rows are read.
    std::sort(rows.begin(), rows.end(), [](const StoreJson& a, const StoreJson& b) {
        return text::collatedLess(textOf(a, "computerName"), textOf(b, "computerName"));
    });
    std::map<std::string, StoreJson> byId;
    for (const auto& row : rows) {
        const auto problems = valueOf(row, "problems");
        if (!problems.is_array()) continue;
        for (const auto& problem : problems) {
            const std::string id = textOf(problem, "id");
            auto [found, added] = byId.try_emplace(id);
            StoreJson& grouped = found->second;
            // The first computer by name that has the problem supplies the severity and titles for
            // the whole group.
            if (added)
                grouped = StoreJson{{"id", id},
                                    {"severity", textOf(problem, "severity")},
                                    {"titles", valueOf(problem, "titles")},
                                    {"computerCount", 0},
                                    {"computers", StoreJson::array()}};
            // One computer counts once, whatever its scan repeats.
            auto& computers = grouped["computers"];
            // Looking at the last entry is enough, because all problems of one row are handled
            // before the next row begins. If a row lists an id twice, the second one finds its own
            // computer there and is skipped.
            if (!computers.empty() &&
                textOf(computers.back(), "computerName") == textOf(row, "computerName"))
                continue;
            computers.push_back(StoreJson{{"computerName", textOf(row, "computerName")},
                                          {"targetComputerName", textOf(row, "targetComputerName")},
                                          {"scanId", textOf(row, "scanId")},
                                          {"healthScore", valueOf(row, "healthScore")},
                                          {"simulated", valueOf(row, "simulated")}});
            grouped["computerCount"] = computers.size();
        }
    }
    std::vector<StoreJson> problems;
    for (auto& [id, grouped] : byId)
        problems.push_back(std::move(grouped));
    // The problem on the most computers comes first, so one on three computers precedes a more
    // severe one on two. Severity and then the English title decide ties, and the stable sort
    // leaves full ties in the id order of the map.
    std::stable_sort(problems.begin(), problems.end(), [](const StoreJson& a, const StoreJson& b) {
        const auto countA = a["computerCount"].get<std::size_t>();
        const auto countB = b["computerCount"].get<std::size_t>();
        if (countA != countB) return countA > countB;
        const int rankA = text::severityRank(textOf(a, "severity"));
        const int rankB = text::severityRank(textOf(b, "severity"));
        if (rankA != rankB) return rankA > rankB;
        return text::collatedLess(textOf(a["titles"], "en"), textOf(b["titles"], "en"));
    });
    StoreJson list = StoreJson::array();
    for (auto& problem : problems)
        list.push_back(std::move(problem));
    return StoreJson{{"problems", std::move(list)}};
}

// Goes through updateFleetRow like a new scan, so a stored row from a later scan is kept. Entries
// that are gone or not valid scans are skipped, and the rest are still processed.
void rebuildFleetSummary(StoreEntries& entries) {
    for (const auto& key : entries.keysStartingWith(latestScanKeyPrefix)) {
        const auto stored = entries.read(key);
        if (!stored) continue;
        const auto result = StoreJson::parse(*stored, nullptr, false);
        if (!isValidStoredScan(result)) continue;
        updateFleetRow(entries, result, entries.readSimulated(key),
                       listScanHistory(entries, historyComputerName(result)));
    }
}

} // namespace telvora::host

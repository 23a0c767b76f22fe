/*
 * Stores two things per computer: the full latest scan, keyed by the scan's target name, and a
 * short history of summaries, keyed by the name the computer reported. Saving writes the latest
 * scan, then the history, then passes that history to the fleet row, so the order matters. Merging
 * and adopting bring in entries or scans without touching the fleet row. Reads can write too: an
 * invalid latest scan is removed, and a missing history may be created from the latest scan.
 */
#include "ScanHistory.h"

#include "ComputerName.h"
#include "FleetSummary.h"
#include "RecordedBy.h"
#include "text/TextCase.h"

#include <algorithm>
#include <set>
#include <string>

namespace telvora::host {
namespace {

std::string keyOf(std::string_view prefix, std::string_view computerName) {
    return std::string(prefix) + normalizeComputerName(computerName);
}

std::string textOf(const StoreJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// ISO texts sort by plain comparison; ties keep their order.
void sortNewestFirst(std::vector<StoreJson>& list, const char* timeKey) {
    std::stable_sort(list.begin(), list.end(), [timeKey](const StoreJson& a, const StoreJson& b) {
        return textOf(a, timeKey) > textOf(b, timeKey);
    });
}

// Takes the list by value because it sorts, cuts and empties it. Entries are dropped after
// sorting, so the ones lost are the oldest, whatever order they came in.
StoreJson firstOfHistory(std::vector<StoreJson> list) {
    sortNewestFirst(list, "finishedAt");
    if (list.size() > scanHistoryLimit) list.resize(scanHistoryLimit);
    StoreJson array = StoreJson::array();
    for (auto& entry : list)
        array.push_back(std::move(entry));
    return array;
}

std::string targetNameOf(const StoreJson& result) {
    const auto found = result.find("target");
    return found != result.end() ? textOf(*found, "computerName") : "";
}

} // namespace

std::string historyComputerName(const StoreJson& result) {
    std::string name(text::trimText(textOf(result, "computerName")));
    return name.empty() ? targetNameOf(result) : name;
}

// The latest scan is replaced whatever its finish time; adoptLatestScanIfNewer is the variant that
// compares. A scan that is not usable still becomes the latest and still reaches the fleet row,
// but the history passed along is then the one already kept.
void saveScan(StoreEntries& entries, const StoreJson& result, bool simulated,
              const StoreJson& recordedBy) {
    entries.writeScan(keyOf(latestScanKeyPrefix, targetNameOf(result)), result.dump(), simulated);
    const std::string historyName = historyComputerName(result);
    // With no history stored yet, this call may build one from the latest scan just written, when
    // both names lead to the same computer. The scanId filter below then removes that entry in
    // favour of the one carrying the recorder.
    StoreJson history = listScanHistory(entries, historyName);
    if (isScanUsable(result)) {
        const std::string scanId = textOf(result, "scanId");
        std::vector<StoreJson> list{buildHistoryEntry(result, simulated)};
        markRecordedBy(list.front(), recordedBy);
        // Saving the same scan again replaces its entry, so the history does not hold it twice.
        for (auto& entry : history)
            if (textOf(entry, "scanId") != scanId) list.push_back(std::move(entry));
        history = firstOfHistory(std::move(list));
        entries.write(keyOf(scanHistoryKeyPrefix, historyName), history.dump());
    }
    updateFleetRow(entries, result, simulated, history, recordedBy);
}

std::optional<StoreJson> loadLatestScan(StoreEntries& entries, std::string_view computerName) {
    const std::string key = keyOf(latestScanKeyPrefix, computerName);
    const auto stored = entries.read(key);
    if (!stored) return std::nullopt;
    auto result = StoreJson::parse(*stored, nullptr, false);
    // Text that cannot be parsed is left in place, whereas a scan that parses but fails the checks
    // below is removed.
    if (result.is_discarded()) return std::nullopt;
    // The validity check must come first: it guarantees that the target exists before it is
    // indexed. Names are compared in normalized form, as they are in the key.
    if (!isValidStoredScan(result) ||
        normalizeComputerName(textOf(result["target"], "computerName")) !=
            normalizeComputerName(computerName)) {
        entries.remove(key);
        return std::nullopt;
    }
    return result;
}

StoreJson listScanHistory(StoreEntries& entries, std::string_view computerName) {
    const std::string key = keyOf(scanHistoryKeyPrefix, computerName);
    const auto stored = entries.read(key);
    if (stored) {
        auto parsed = StoreJson::parse(*stored, nullptr, false);
        // Unreadable history reads as empty and is not rebuilt. A stored array, even an empty one,
        // is returned from here as well, so the fallback below runs for a missing history or for
        // JSON that is not an array.
        if (parsed.is_discarded()) return StoreJson::array();
        if (parsed.is_array()) {
            std::vector<StoreJson> valid;
            for (auto& entry : parsed)
                if (isValidHistoryEntry(entry)) valid.push_back(std::move(entry));
            return firstOfHistory(std::move(valid));
        }
    }
    // Stores of earlier versions kept only the latest scan of a computer.
    const auto latest = loadLatestScan(entries, computerName);
    if (!latest || !isScanUsable(*latest)) return StoreJson::array();
    // The simulated mark is read from the entry of the latest scan, since the history entry about
    // to be built has to carry it itself.
    const bool simulated = entries.readSimulated(keyOf(latestScanKeyPrefix, computerName));
    StoreJson migrated = StoreJson::array({buildHistoryEntry(*latest, simulated)});
    entries.write(key, migrated.dump());
    return migrated;
}

bool isStoredScanSimulated(StoreEntries& entries, const StoreJson& result) {
    const std::string scanId = textOf(result, "scanId");
    if (scanId.empty()) return false;
    const std::string latestKey = keyOf(latestScanKeyPrefix, targetNameOf(result));
    if (const auto stored = entries.read(latestKey)) {
        const auto latest = StoreJson::parse(*stored, nullptr, false);
        // Text that failed to parse gives an empty id here, which cannot equal the non-empty
        // scanId, so the search moves on to the history.
        if (textOf(latest, "scanId") == scanId) return entries.readSimulated(latestKey);
    }
    for (const auto& entry : listScanHistory(entries, historyComputerName(result)))
        if (textOf(entry, "scanId") == scanId) return isMarkedSimulated(entry);
    return false;
}

std::size_t mergeHistoryEntries(StoreEntries& entries, std::string_view computerName,
                                const StoreJson& addedEntries) {
    StoreJson history = listScanHistory(entries, computerName);
    std::set<std::string> present;
    for (const auto& entry : history)
        present.insert(textOf(entry, "scanId"));
    std::vector<StoreJson> list(history.begin(), history.end());
    std::set<std::string> added;
    for (const auto& entry : addedEntries) {
        if (!isValidHistoryEntry(entry)) continue;
        const std::string scanId = textOf(entry, "scanId");
        // Besides skipping entries already in the history, the insert keeps the first of two added
        // entries with the same scanId.
        if (!present.insert(scanId).second) continue;
        added.insert(scanId);
        list.push_back(entry);
    }
    if (added.empty()) return 0;
    history = firstOfHistory(std::move(list));
    entries.write(keyOf(scanHistoryKeyPrefix, computerName), history.dump());
    // Counted after the cut to the limit. With 29 entries kept and two added, one newer and one
    // older than the rest, 31 are cut to 30, the older one is lost and the result is 1.
    return static_cast<std::size_t>(
        std::count_if(history.begin(), history.end(),
                      [&](const auto& entry) { return added.count(textOf(entry, "scanId")) > 0; }));
}

bool adoptLatestScanIfNewer(StoreEntries& entries, const StoreJson& result, bool simulated) {
    const std::string key = keyOf(latestScanKeyPrefix, targetNameOf(result));
    if (const auto stored = loadLatestScan(entries, targetNameOf(result))) {
        // Equal finish times keep the stored scan. When loadLatestScan finds nothing readable or
        // valid, the given scan is written without a comparison.
        if (textOf(*stored, "finishedAt") >= textOf(result, "finishedAt")) return false;
    }
    entries.writeScan(key, result.dump(), simulated);
    return true;
}

StoreJson listHistoryComputers(StoreEntries& entries) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    // The keys are gathered before the histories are read, and the names come from the keys, so
    // they are normalized. The row prefers the spelling in the latest entry and falls back to the
    // key's name.
    for (const auto& key : entries.keysStartingWith(scanHistoryKeyPrefix)) {
        std::string name(text::trimText(std::string_view(key).substr(scanHistoryKeyPrefix.size())));
        if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
    }
    std::vector<StoreJson> rows;
    for (const auto& name : names) {
        const StoreJson history = listScanHistory(entries, name);
        // A key whose history holds no valid entry gives no row, which also makes front() below
        // safe to call.
        if (history.empty()) continue;
        const StoreJson& latest = history.front();
        std::string shownName = textOf(latest, "computerName");
        if (shownName.empty()) shownName = textOf(latest, "targetComputerName");
        if (shownName.empty()) shownName = name;
        const auto valueOr = [&latest](const char* key, StoreJson fallback) {
            const auto found = latest.find(key);
            return found != latest.end() ? *found : fallback;
        };
        StoreJson row{{"computerName", shownName},
                      {"latestScore", valueOr("healthScore", nullptr)},
                      {"latestFinishedAt", valueOr("finishedAt", nullptr)},
                      {"scanCount", history.size()},
                      {"problemCount", valueOr("problemCount", 0)}};
        if (latest.contains("recordedBy")) row["recordedBy"] = latest["recordedBy"];
        if (isMarkedSimulated(latest)) row["simulated"] = true;
        rows.push_back(std::move(row));
    }
    sortNewestFirst(rows, "latestFinishedAt");
    StoreJson array = StoreJson::array();
    for (auto& row : rows)
        array.push_back(std::move(row));
    return array;
}

} // namespace telvora::host

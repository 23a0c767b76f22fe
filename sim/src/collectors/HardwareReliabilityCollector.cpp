/*
 * Builds the one hardware reliability reading by merging the profile's own hardware and storage
 * events with matching entries from the System log listing. Raw sections supply relative times,
 * from which ages and duplicate keys are worked out; resolved sections supply the values that are
 * reported. The profile lists are read first, because the set of keys they fill decides which log
 * entries are skipped as already known. Counts are then taken, the lists sorted newest first, and
 * the status chosen from the counts.
 */
#include "collectors/Collectors.h"

#include <algorithm>
#include <set>

namespace telvora::sim {

namespace {

// Joins provider, id and time in whole seconds, so the same event listed twice with slightly
// different milliseconds still matches. For provider "disk", id 7 and an offset of -90500 ms, the
// division drops the fraction and gives "disk|7|-90". A time that is not a string or does not
// parse gives the empty key.
std::string eventKey(const std::string& provider, long long id, const Json& rawTime) {
    long long offsetMs = 0;
    if (!rawTime.is_string() || !parseRelativeOffset(rawTime.get<std::string>(), offsetMs))
        return {};
    return provider + "|" + std::to_string(id) + "|" + std::to_string(offsetMs / 1000);
}

// Disk retries, bad blocks and paging errors, and controller resets of the common storage drivers.
bool isStorageEvent(const std::string& provider, long long id) {
    if (provider == "disk") return id == 7 || id == 51 || id == 153 || id == 154;
    static const std::set<std::string> ports = {"storahci", "stornvme", "iaStorA", "iaStorAC",
                                                "iaStorAVC"};
    // Id 129 counts only together with one of these driver names, since other providers may use
    // the same number for something unrelated.
    return id == 129 && ports.count(provider) > 0;
}

// "Component: NAME" of a hardware error's message, up to the end of its sentence or line.
Json componentOf(const Json& message) {
    if (!message.is_string()) return Json();
    const std::string text = message.get<std::string>();
    const auto at = text.find("Component:");
    if (at == std::string::npos) return Json();
    // The 10 is the length of "Component:". In "Component: Memory. Source: x" the name starts at
    // "Memory" and stops at the full stop, giving "Memory". If a line break or full stop follows
    // at once, the name is empty and null is returned.
    auto begin = text.find_first_not_of(" \t", at + 10);
    if (begin == std::string::npos) return Json();
    const auto end = text.find_first_of(".\r\n", begin);
    std::string name =
        text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name.empty() ? Json() : Json(name);
}

// Keeps the age in days beside the reported entry, because the entry holds the resolved time and
// can't be compared with the day windows directly.
struct Item {
    double age;
    Json entry;
};

// Newest first; of hardware errors of the same instant, the later record, as Get-WinEvent reads
// them; storage events of the same instant keep the order of the two queries.
Json newestFirst(std::vector<Item> items, bool laterRecordFirst) {
    // Sorts indexes rather than items, so that the original position can break ties. With ages 1,
    // 1, 0 for A, B, C, the result is C, B, A when laterRecordFirst is set and C, A, B when not.
    // Each entry is moved out once, as each index occurs once.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (items[a].age != items[b].age) return items[a].age < items[b].age;
        return laterRecordFirst ? a > b : a < b;
    });
    Json out = Json::array();
    for (const auto index : order)
        out.push_back(std::move(items[index].entry));
    return out;
}

} // namespace

// The hardware errors of the last 30 days and the storage events of the last 7: the hardware
// section's, and those of the System log listing, which is the same log whichever signal the
// profile lists an event under.
std::vector<Reading> collectHardwareReliability(const ScanContext& context) {
    const Json& raw = context.rawSection("hardwareReliability");
    const Json resolved = context.section("hardwareReliability");
    const Json rawWhea = raw.value("wheaEvents", Json::array());
    const Json rawStorage = raw.value("storageEvents", Json::array());

    std::vector<Item> whea;
    std::vector<Item> storage;
    std::set<std::string> known;
    for (std::size_t i = 0; i < rawWhea.size(); ++i) {
        // The key goes in before the age test, so a profile event outside the window still blocks
        // its twin in the log.
        known.insert(eventKey(rawWhea[i].value("provider", ""), rawWhea[i].value("eventId", 0LL),
                              rawWhea[i].value("observedAt", Json())));
        const double age = relativeAgeDays(rawWhea[i].value("observedAt", Json()));
        // The index is taken from the raw list, so the resolved list must have the same entries in
        // the same order. A negative age is left out.
        if (age >= 0 && age <= 30) whea.push_back({age, resolved["wheaEvents"][i]});
    }
    for (std::size_t i = 0; i < rawStorage.size(); ++i) {
        known.insert(eventKey(rawStorage[i].value("provider", ""),
                              rawStorage[i].value("eventId", 0LL),
                              rawStorage[i].value("observedAt", Json())));
        const double age = relativeAgeDays(rawStorage[i].value("observedAt", Json()));
        if (age >= 0 && age <= 7) storage.push_back({age, resolved["storageEvents"][i]});
    }
    const Json& rawLog = context.rawSection("eventLog");
    const Json resolvedLog = context.section("eventLog");
    for (const char* field : {"errorEvents", "warningEvents"}) {
        const Json list = rawLog.value(field, Json::array());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& event = list[i];
            const std::string provider = event.value("providerName", "");
            const long long id = event.value("id", 0LL);
            const Json& rawTime = event.value("timeCreated", Json());
            const double age = relativeAgeDays(rawTime);
            // Keys of log entries are not added to the set, so this drops repeats of profile
            // events but not repeats within the log itself.
            if (age < 0 || known.count(eventKey(provider, id, rawTime))) continue;
            const Json& time = resolvedLog[field][i]["timeCreated"];
            if (provider == "Microsoft-Windows-WHEA-Logger" && age <= 30) {
                const std::string level = event.value("level", "Warning");
                // An entry without a level is taken as "Warning" and so counts as corrected.
                const bool uncorrected = level == "Error" || level == "Critical";
                whea.push_back(
                    {age, Json{{"observedAt", time},
                               {"severity", uncorrected ? "uncorrected" : "corrected"},
                               {"provider", provider},
                               {"eventId", id},
                               {"message", event.value("message", Json())},
                               {"primaryDeviceName", Json()},
                               {"component", componentOf(event.value("message", Json()))}}});
            } else if (isStorageEvent(provider, id) && age <= 7) {
                storage.push_back(
                    {age, Json{{"observedAt", time}, {"provider", provider}, {"eventId", id}}});
            }
        }
    }

    long long corrected = 0;
    long long uncorrected = 0;
    long long last7 = 0;
    long long last24 = 0;
    long long storage7 = 0;
    // Counting has to come before the lists are moved into newestFirst below. An entry without a
    // severity counts as corrected, and the 7 day and 24 hour counts take both severities.
    for (const auto& item : whea) {
        if (item.entry.value("severity", "corrected") == "uncorrected") {
            ++uncorrected;
        } else {
            ++corrected;
        }
        if (item.age >= 0 && item.age <= 7) ++last7;
        if (item.age >= 0 && item.age <= 1) ++last24;
    }
    for (const auto& item : storage)
        if (item.age >= 0 && item.age <= 7) ++storage7;
    Json data = Json::object();
    data["observationWindowDays"] = 30;
    data["uncorrectedWheaCount"] = uncorrected;
    data["correctedWheaCount"] = corrected;
    data["wheaLast7d"] = last7;
    data["wheaLast24h"] = last24;
    data["storageReliabilityLast7d"] = storage7;
    data["wheaEvents"] = newestFirst(std::move(whea), true);
    data["storageEvents"] = newestFirst(std::move(storage), false);
    // One uncorrected error anywhere in the 30 days is enough for critical, and it is tested
    // first. Otherwise three events of either kind within 7 days give a warning; two of each do
    // not, as the counts are not added together.
    if (uncorrected > 0)
        return {{"critical", "Windows recorded uncorrected hardware errors.", data}};
    if (last7 >= 3 || storage7 >= 3)
        return {{"warning", "Windows recorded recurring hardware or storage errors.", data}};
    return {{"ok", "No recurring hardware errors were recorded.", data}};
}

} // namespace telvora::sim

/*
 * Rebuilds one week of the System log from three sections of the profile and reports its errors,
 * warnings and installed updates. Hardware errors, storage events and recent changes are gathered
 * first, then the log's own listing, with events found in two places kept once. Raw sections
 * supply the relative times used for ages and matching; resolved ones supply the times shown, so
 * both must keep the same order. The three lists are finally sorted newest first and the severity
 * is taken from the errors.
 */
#include "collectors/Collectors.h"

#include <algorithm>
#include <set>

namespace telvora::sim {

namespace {

constexpr int windowDays = 7;

// One event as the System log holds it: its age, its place in the log and its entry in the signal.
struct LogEntry {
    double age;
    // The position at which the entry joined its list, used to order events of the same age.
    std::size_t record;
    Json entry;
};

// Identifies an event by provider, id and whole-second offset, so the same event described in two
// sections gets the same key. An offset of -90500 ms for provider "disk" and id 7 gives
// "disk|7|-90". A time that is no readable relative offset gives an empty key.
std::string eventKey(const std::string& provider, long long id, const Json& rawTime) {
    long long offsetMs = 0;
    if (!rawTime.is_string() || !parseRelativeOffset(rawTime.get<std::string>(), offsetMs))
        return {};
    return provider + "|" + std::to_string(id) + "|" + std::to_string(offsetMs / 1000);
}

// The words and level the System log gives the storage events the profile lists without text.
struct StorageWording {
    long long id;
    const char* level;
    const char* message;
};

// Matched by event id alone. The level picks the list an event goes to; only "Error" is also
// written into the entry, so warnings carry no level.
constexpr StorageWording storageWordings[] = {
    {7, "Error", "The device, \\Device\\Harddisk0\\DR0, has a bad block."},
    {51, "Warning",
     "An error was detected on device \\Device\\Harddisk0\\DR0 during a paging operation."},
    {153, "Warning",
     "The IO operation at logical block address 0x3c2f10 for Disk 0 (PDO name: "
     "\\Device\\0000003a) was retried."},
    {154, "Error",
     "The IO operation at logical block address 0x3c2f10 for Disk 0 (PDO name: "
     "\\Device\\0000003a) failed due to a hardware error."},
    {129, "Warning", "Reset to device, \\Device\\RaidPort0, was issued."},
};

Json entryOf(const std::string& provider, long long id, const char* level, const Json& time,
             const Json& message) {
    Json entry = Json::object();
    entry["providerName"] = provider;
    entry["id"] = id;
    // A null level leaves the field out altogether, which differs from an empty one.
    if (level != nullptr) entry["level"] = level;
    entry["timeCreated"] = time;
    entry["message"] = message;
    return entry;
}

// The System log's error, warning and update-installation events of the last week. The log is one:
// besides its own listing it holds the hardware errors and storage events of the hardware section
// (a hardware error with the severity given there), and the unexpected shutdowns and update
// installations among the recent changes.
struct SystemLog {
    std::vector<LogEntry> errors;
    std::vector<LogEntry> warnings;
    std::vector<LogEntry> updates;
};

void keep(std::vector<LogEntry>& list, const Json& rawTime, Json entry) {
    const double age = relativeAgeDays(rawTime);
    // Drops events dated after the scan as well as old ones; an age of exactly seven days is kept.
    if (age < 0 || age > windowDays) return;
    list.push_back({age, list.size(), std::move(entry)});
}

SystemLog readSystemLog(const ScanContext& context) {
    SystemLog log;
    const Json& raw = context.rawSection("eventLog");
    const Json resolved = context.section("eventLog");
    const Json& rawHardware = context.rawSection("hardwareReliability");
    const Json hardware = context.section("hardwareReliability");
    const Json& rawChanges = context.rawSection("recentChanges");
    const Json changes = context.section("recentChanges");

    // Keys of the log's own listing. Storage events and recent changes found here are skipped
    // below, since the listed entry is the one kept.
    std::set<std::string> listed;
    for (const char* field : {"errorEvents", "warningEvents", "successfulUpdateEvents"})
        for (const auto& entry : raw.value(field, Json::array()))
            listed.insert(eventKey(entry.value("providerName", ""), entry.value("id", 0LL),
                                   entry.value("timeCreated", Json())));

    // Hardware errors take precedence the other way round: their keys are collected here, and the
    // listing skips its own entry for the same event. This keeps the severity given in the
    // hardware section.
    std::set<std::string> described;
    const Json rawWhea = rawHardware.value("wheaEvents", Json::array());
    for (std::size_t i = 0; i < rawWhea.size(); ++i) {
        const Json& event = rawWhea[i];
        const Json& resolvedEvent = hardware["wheaEvents"][i];
        described.insert(eventKey(event.value("provider", ""), event.value("eventId", 0LL),
                                  event.value("observedAt", Json())));
        // A missing severity counts as corrected, which puts the event among the warnings without
        // a level.
        const bool uncorrected = event.value("severity", "corrected") == "uncorrected";
        keep(uncorrected ? log.errors : log.warnings, event.value("observedAt", Json()),
             entryOf(event.value("provider", "Microsoft-Windows-WHEA-Logger"),
                     event.value("eventId", 0LL), uncorrected ? "Error" : nullptr,
                     resolvedEvent["observedAt"], event.value("message", Json())));
    }
    const Json rawStorage = rawHardware.value("storageEvents", Json::array());
    for (std::size_t i = 0; i < rawStorage.size(); ++i) {
        const Json& event = rawStorage[i];
        const std::string provider = event.value("provider", "");
        const long long id = event.value("eventId", 0LL);
        if (listed.count(eventKey(provider, id, event.value("observedAt", Json())))) continue;
        const auto* wording = std::find_if(std::begin(storageWordings), std::end(storageWordings),
                                           [id](const StorageWording& w) { return w.id == id; });
        // An id without wording still appears, as a warning with a null message.
        const bool known = wording != std::end(storageWordings);
        const bool error = known && std::string(wording->level) == "Error";
        keep(error ? log.errors : log.warnings, event.value("observedAt", Json()),
             entryOf(provider, id, error ? "Error" : nullptr,
                     hardware["storageEvents"][i]["observedAt"],
                     known ? Json(wording->message) : Json()));
    }

    const Json rawChangeList = rawChanges.value("changes", Json::array());
    for (std::size_t i = 0; i < rawChangeList.size(); ++i) {
        const Json& change = rawChangeList[i];
        const std::string provider = change.value("provider", "");
        const long long id = change.value("eventId", 0LL);
        const Json& rawTime = change.value("observedAt", Json());
        if (listed.count(eventKey(provider, id, rawTime))) continue;
        const Json& time = changes["changes"][i]["observedAt"];
        const Json description = change.value("description", Json());
        // Only these three combinations of provider and id are taken over; other changes do not
        // appear in the log. Both kinds of unexpected shutdown count as errors, but only id 41 is
        // critical.
        if (provider == "Microsoft-Windows-Kernel-Power" && id == 41)
            keep(log.errors, rawTime, entryOf(provider, id, "Critical", time, description));
        else if (provider == "EventLog" && id == 6008)
            keep(log.errors, rawTime, entryOf(provider, id, "Error", time, description));
        else if (provider == "Microsoft-Windows-WindowsUpdateClient" && id == 19)
            keep(log.updates, rawTime,
                 entryOf(provider, id, nullptr, time,
                         "Installation Successful: Windows successfully installed the following "
                         "update: " +
                             (description.is_string() ? description.get<std::string>() : "")));
    }
    // Copies one field of the log's own listing, taking the age from the raw entry and the content
    // from the resolved entry at the same index.
    const auto listing = [&](const char* field, std::vector<LogEntry>& into) {
        const Json rawList = raw.value(field, Json::array());
        for (std::size_t i = 0; i < rawList.size(); ++i) {
            const Json& entry = rawList[i];
            if (described.count(eventKey(entry.value("providerName", ""), entry.value("id", 0LL),
                                         entry.value("timeCreated", Json()))))
                continue;
            keep(into, entry.value("timeCreated", Json()), resolved[field][i]);
        }
    };
    // These run last, so listed entries get higher record numbers than the ones gathered above and
    // come first among events of the same age.
    listing("errorEvents", log.errors);
    listing("warningEvents", log.warnings);
    listing("successfulUpdateEvents", log.updates);

    return log;
}

// Newest first, as Get-WinEvent returns them; of events of the same instant, the later record.
Json newestFirst(std::vector<LogEntry> list) {
    // A smaller age is newer. Ages 2, 1 and 1 with records 0, 1 and 2 come out as records 2, 1, 0.
    std::sort(list.begin(), list.end(), [](const LogEntry& a, const LogEntry& b) {
        return a.age != b.age ? a.age < b.age : a.record > b.record;
    });
    Json out = Json::array();
    for (auto& item : list)
        out.push_back(std::move(item.entry));
    return out;
}

} // namespace

std::vector<Reading> collectEventLog(const ScanContext& context) {
    const SystemLog log = readSystemLog(context);
    long long critical = 0;
    // Critical events are kept in the error list, so they are counted there and also belong to its
    // total.
    for (const auto& item : log.errors)
        if (item.entry.value("level", "") == "Critical") ++critical;
    Json data = Json::object();
    data["days"] = windowDays;
    data["errorEvents"] = newestFirst(log.errors);
    data["warningEvents"] = newestFirst(log.warnings);
    data["successfulUpdateEvents"] = newestFirst(log.updates);
    data["criticalCount"] = critical;
    const auto errors = data["errorEvents"].size();
    if (critical > 0)
        return {{"critical",
                 std::to_string(critical) + " critical event(s) in the System log in the last " +
                     std::to_string(windowDays) + " days.",
                 data}};
    // Reached only without critical events: five errors are a warning, four are still ok. Warnings
    // and updates do not affect the status.
    return {{errors >= 5 ? "warning" : "ok",
             std::to_string(errors) + " error event(s) in the System log in the last " +
                 std::to_string(windowDays) + " days.",
             data}};
}

} // namespace telvora::sim

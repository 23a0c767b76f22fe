/*
 * Lists what changed on the machine in the last 14 days as one reading that is always "ok". The
 * profile's changes are taken first and their keys remembered; then update installations and
 * unexpected shutdowns are added from the System log listing unless their key is known. Ages come
 * from the raw sections, reported times from the resolved ones, and a final sort puts the newest
 * first.
 */
#include "collectors/Collectors.h"

#include <algorithm>
#include <regex>
#include <set>

namespace telvora::sim {

namespace {

constexpr int windowDays = 14;

// The time is cut to whole seconds, so offsets of -5000 ms and -5400 ms both end in "|-5" and
// count as the same event. An unreadable time gives the empty key.
std::string eventKey(const std::string& provider, long long id, const Json& rawTime) {
    long long offsetMs = 0;
    if (!rawTime.is_string() || !parseRelativeOffset(rawTime.get<std::string>(), offsetMs))
        return {};
    return provider + "|" + std::to_string(id) + "|" + std::to_string(offsetMs / 1000);
}

// The age in days is kept only for sorting; the entry alone is reported.
struct Change {
    double age;
    Json entry;
};

// An update installation the System log listing holds, as a change: known by its KB number.
Json updateChange(const Json& event, const Json& time) {
    std::string title = event.value("message", "");
    const std::string marker = "following update: ";
    const auto at = title.find(marker);
    // Drops everything up to and including the marker, so "... following update: Security Update
    // (KB123456)" becomes "Security Update (KB123456)". A message without the marker is kept
    // whole.
    if (at != std::string::npos) title = title.substr(at + marker.size());
    Json change = Json{{"kind", "windowsUpdate"},
                       {"observedAt", time},
                       {"title", "Windows update installed"},
                       {"description", title}};
    std::smatch match;
    static const std::regex kb("\\b(KB\\d+)\\b");
    // For the title above the entity is "KB123456"; a title without a KB number serves as the
    // entity itself. The match points into title, so title must not change before the text is
    // taken out.
    change["entity"] = std::regex_search(title, match, kb) ? match[1].str() : title;
    change["provider"] = event.value("providerName", "");
    change["eventId"] = event.value("id", 0LL);
    return change;
}

} // namespace

// The changes of the last 14 days, newest first: the profile's, and the update installations and
// unexpected shutdowns of the System log listing that it does not name (the log is one).
std::vector<Reading> collectRecentChanges(const ScanContext& context) {
    const Json& raw = context.rawSection("recentChanges");
    const Json resolved = context.section("recentChanges");
    const Json rawChanges = raw.value("changes", Json::array());
    std::vector<Change> changes;
    std::set<std::string> known;
    for (std::size_t i = 0; i < rawChanges.size(); ++i) {
        const Json& change = rawChanges[i];
        // Remembered even when the change is too old to be listed, so that the log can't bring it
        // back in.
        known.insert(eventKey(change.value("provider", ""), change.value("eventId", 0LL),
                              change.value("observedAt", Json())));
        const double age = relativeAgeDays(change.value("observedAt", Json()));
        if (age < 0 || age > windowDays) continue;
        // Raw and resolved lists are paired by index and must keep the same order and length.
        changes.push_back({age, resolved["changes"][i]});
    }
    const Json& rawLog = context.rawSection("eventLog");
    const Json resolvedLog = context.section("eventLog");
    for (const char* field : {"successfulUpdateEvents", "errorEvents"}) {
        const Json list = rawLog.value(field, Json::array());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& event = list[i];
            const std::string provider = event.value("providerName", "");
            const long long id = event.value("id", 0LL);
            const Json& rawTime = event.value("timeCreated", Json());
            const double age = relativeAgeDays(rawTime);
            if (age < 0 || age > windowDays || known.count(eventKey(provider, id, rawTime)))
                continue;
            const Json& time = resolvedLog[field][i]["timeCreated"];
            const Json message = event.value("message", Json());
            if (provider == "Microsoft-Windows-WindowsUpdateClient" && id == 19) {
                changes.push_back({age, updateChange(event, time)});
            } else if ((provider == "Microsoft-Windows-Kernel-Power" && id == 41) ||
                       (provider == "EventLog" && id == 6008)) {
                // The condition above has already tied each id to its provider, so the id alone
                // tells the two cases apart.
                const bool power = id == 41;
                changes.push_back(
                    {age, Json{{"kind", power ? "unexpectedShutdown" : "unexpectedRestart"},
                               {"observedAt", time},
                               {"title", power ? "Unexpected shutdown detected"
                                               : "Unexpected restart detected"},
                               {"description", message},
                               {"provider", provider},
                               {"eventId", id}}});
            }
        }
    }
    // The sort is stable, so changes of equal age keep the order they were added in: the
    // profile's, then updates, then error events.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.age < b.age; });
    Json list = Json::array();
    for (auto& change : changes)
        list.push_back(std::move(change.entry));
    Json data = Json::object();
    data["observationWindowDays"] = windowDays;
    data["changes"] = list;
    return {{"ok",
             std::to_string(list.size()) + " change(s) were recorded in the last " +
                 std::to_string(windowDays) + " days.",
             data}};
}

} // namespace telvora::sim

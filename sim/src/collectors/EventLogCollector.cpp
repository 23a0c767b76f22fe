#include "collectors/Collectors.h"

namespace telvora::sim {

namespace {

constexpr int windowDays = 7;

// Keeps the entries of the last week, newest first as Get-WinEvent returns them.
Json recentEntries(const Json& raw, const Json& resolved, const char* field, long long* critical) {
    const Json rawList = raw.value(field, Json::array());
    const Json resolvedList = resolved.value(field, Json::array());
    std::vector<std::pair<double, Json>> kept;
    for (std::size_t i = 0; i < rawList.size(); ++i) {
        const double age = relativeAgeDays(rawList[i].value("timeCreated", Json()));
        if (age < 0 || age > windowDays) continue;
        kept.emplace_back(age, resolvedList[i]);
        if (critical != nullptr && rawList[i].value("level", "") == "Critical") ++*critical;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& entry : kept)
        out.push_back(std::move(entry.second));
    return out;
}

} // namespace

std::vector<Reading> collectEventLog(const ScanContext& context) {
    const Json& raw = context.rawSection("eventLog");
    const Json resolved = context.section("eventLog");
    long long critical = 0;
    Json data = Json::object();
    data["days"] = windowDays;
    data["errorEvents"] = recentEntries(raw, resolved, "errorEvents", &critical);
    data["warningEvents"] = recentEntries(raw, resolved, "warningEvents", nullptr);
    data["successfulUpdateEvents"] =
        recentEntries(raw, resolved, "successfulUpdateEvents", nullptr);
    data["criticalCount"] = critical;
    const auto errors = data["errorEvents"].size();
    if (critical > 0)
        return {{"critical",
                 std::to_string(critical) + " critical event(s) in the System log in the last " +
                     std::to_string(windowDays) + " days.",
                 data}};
    return {{errors >= 5 ? "warning" : "ok",
             std::to_string(errors) + " error event(s) in the System log in the last " +
                 std::to_string(windowDays) + " days.",
             data}};
}

} // namespace telvora::sim

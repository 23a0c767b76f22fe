#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectRecentChanges(const ScanContext& context) {
    const Json changes = context.section("recentChanges").value("changes", Json::array());
    Json data = Json::object();
    data["observationWindowDays"] = 14;
    data["changes"] = changes;
    return {{"ok", std::to_string(changes.size()) + " change(s) were recorded in the last 14 days.",
             data}};
}

} // namespace telvora::sim

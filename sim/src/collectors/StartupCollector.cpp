/*
 * Reports the startup items unchanged with their number, and warns once there are 15 or more; 14
 * is still ok.
 */
#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectStartup(const ScanContext& context) {
    const Json items = context.section("startup").value("items", Json::array());
    const auto count = static_cast<long long>(items.size());
    Json data = Json::object();
    data["count"] = count;
    data["items"] = items;
    return {{count >= 15 ? "warning" : "ok",
             std::to_string(count) + " application(s) start automatically with Windows.", data}};
}

} // namespace telvora::sim

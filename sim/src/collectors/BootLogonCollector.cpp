#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectBootLogon(const ScanContext& context) {
    Json data = context.section("bootLogon");
    if (!data.contains("latest"))
        return {{"unknown", "No boot performance history is available.", Json()}};
    const int slowBoots = data.value("slowBootCount", 0);
    const int slowLogons = data.value("slowLogonCount", 0);
    const bool repeated = slowBoots >= 2 || slowLogons >= 2;
    return {{repeated ? "warning" : "ok",
             repeated ? "Windows recorded repeated slow boots or sign-ins."
                      : "Boot and sign-in times are normal.",
             data}};
}

} // namespace telvora::sim

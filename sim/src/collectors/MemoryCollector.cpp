/*
 * Turns the memory section's usage percentage and the system section's installed size into one
 * reading, with critical from 85% and warning from 75%.
 */
#include "collectors/Collectors.h"
#include "machine/NumberText.h"
#include "machine/StorageFigures.h"

namespace telvora::sim {

std::vector<Reading> collectMemory(const ScanContext& context) {
    const Json memory = context.section("memory");
    const double totalGb =
        context.section("system").value("hardware", Json::object()).value("memoryGb", 16.0);
    const double usage = memory.value("usagePercent", 0.0);
    Json data = Json::object();
    data["memoryUsagePercent"] = usage;
    data["totalPhysicalMemoryGb"] = totalGb;
    // Derived rather than read from the profile: 16 GB at 75% usage leaves 16 * 25 / 100 = 4 GB.
    data["availableMemoryGb"] = roundTo(totalGb * (100 - usage) / 100, 1);
    // Without a committed figure of its own, the profile's usage percentage stands in.
    data["committedPercent"] = memory.value("committedPercent", usage);
    const std::string text =
        "Memory usage is " + numberText(usage) + "% of " + numberText(totalGb) + " GB.";
    return {{usage >= 85 ? "critical" : usage >= 75 ? "warning" : "ok", text, data}};
}

} // namespace telvora::sim

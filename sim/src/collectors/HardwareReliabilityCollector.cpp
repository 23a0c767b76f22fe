#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectHardwareReliability(const ScanContext& context) {
    const Json& raw = context.rawSection("hardwareReliability");
    const Json resolved = context.section("hardwareReliability");
    const Json rawWhea = raw.value("wheaEvents", Json::array());
    const Json rawStorage = raw.value("storageEvents", Json::array());

    long long corrected = 0;
    long long uncorrected = 0;
    long long last7 = 0;
    long long last24 = 0;
    long long storage7 = 0;
    Json whea = Json::array();
    for (std::size_t i = 0; i < rawWhea.size(); ++i) {
        const double age = relativeAgeDays(rawWhea[i].value("observedAt", Json()));
        if (rawWhea[i].value("severity", "corrected") == "uncorrected") {
            ++uncorrected;
        } else {
            ++corrected;
        }
        if (age >= 0 && age <= 7) ++last7;
        if (age >= 0 && age <= 1) ++last24;
        whea.push_back(resolved["wheaEvents"][i]);
    }
    for (const auto& event : rawStorage) {
        const double age = relativeAgeDays(event.value("observedAt", Json()));
        if (age >= 0 && age <= 7) ++storage7;
    }
    Json data = Json::object();
    data["observationWindowDays"] = 30;
    data["uncorrectedWheaCount"] = uncorrected;
    data["correctedWheaCount"] = corrected;
    data["wheaLast7d"] = last7;
    data["wheaLast24h"] = last24;
    data["storageReliabilityLast7d"] = storage7;
    data["wheaEvents"] = whea;
    data["storageEvents"] = resolved.value("storageEvents", Json::array());
    if (uncorrected > 0)
        return {{"critical", "Windows recorded uncorrected hardware errors.", data}};
    if (last7 >= 3 || storage7 >= 3)
        return {{"warning", "Windows recorded recurring hardware or storage errors.", data}};
    return {{"ok", "No recurring hardware errors were recorded.", data}};
}

} // namespace telvora::sim

/*
 * Totals the crashes and hangs of each application in the reliability section and warns when at
 * least one application failed twice or more. The per-application sums are written back into the
 * list that is returned with the totals.
 */
#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectApplicationReliability(const ScanContext& context) {
    const Json reliability = context.section("reliability");
    Json applications = reliability.value("applications", Json::array());
    long long crashes = 0;
    long long hangs = 0;
    long long affected = 0;
    long long repeated = 0;
    for (auto& application : applications) {
        const long long crash = application.value("crashCount", 0);
        const long long hang = application.value("hangCount", 0);
        // Changes the local copy of the list, which becomes the "applications" field below.
        application["failureCount"] = crash + hang;
        crashes += crash;
        hangs += hang;
        if (crash + hang > 0) ++affected;
        // Crashes and hangs count together: one of each makes an application both affected and
        // repeated, while a single crash makes it only affected.
        if (crash + hang >= 2) ++repeated;
    }
    Json data = Json::object();
    data["observationWindowDays"] = reliability.value("observationWindowDays", 7);
    data["crashCount"] = crashes;
    data["hangCount"] = hangs;
    data["affectedApplicationCount"] = affected;
    data["repeatedApplicationCount"] = repeated;
    data["applications"] = applications;
    if (repeated > 0)
        return {{"warning", std::to_string(repeated) + " application(s) failed repeatedly.", data}};
    return {{"ok", "No application failed repeatedly.", data}};
}

} // namespace telvora::sim

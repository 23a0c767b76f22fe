/*
 * Condenses the wmi section and the state of the Winmgmt service into a single health reading. The
 * data is filled in first, and the verdict is then read back from it, so the status agrees with
 * the figures reported beside it. Recent errors are listed and counted but do not affect the
 * verdict.
 */
#include "collectors/Collectors.h"
#include "machine/ServiceTable.h"

namespace telvora::sim {

std::vector<Reading> collectWmiHealth(const ScanContext& context) {
    const Json wmi = context.section("wmi");
    const Json service =
        findService(machineServices(context.library, context.machine.model), "Winmgmt");
    Json data = Json::object();
    data["service"] =
        Json{{"name", "Winmgmt"},
             {"state", service.is_null() ? Json("NotFound") : service["state"]},
             {"startMode", service.is_null() ? Json() : service["startMode"]},
             {"running", !service.is_null() && service.value("state", "") == "Running"},
             {"disabled", !service.is_null() && service.value("startMode", "") == "Disabled"}};
    // Parts the profile leaves out get healthy defaults, so a profile has to state only what is
    // wrong.
    data["repository"] = wmi.value("repository", Json{{"state", "Consistent"}});
    data["cimv2Query"] = wmi.value("cimv2Query", Json{{"success", true}, {"latencyMs", 40}});
    data["slowQuery"] = wmi.value("slowQuery", false);
    const Json namespaces = wmi.value("namespaces", Json::array());
    // An entry without an "accessible" member counts as accessible.
    long long failures = 0;
    for (const auto& entry : namespaces)
        if (!entry.value("accessible", true)) ++failures;
    data["namespaceFailureCount"] = failures;
    data["namespaces"] = namespaces;
    const Json errors = wmi.value("recentErrors", Json::array());
    data["recentErrorCount"] = errors.size();
    data["recentErrors"] = errors;

    // "Unknown" arises when a repository object is given without a state. With no repository
    // object at all, the default above makes it "Consistent".
    const std::string repository = data["repository"].value("state", "Unknown");
    if (!data["service"]["running"].get<bool>() || repository == "Inconsistent" ||
        !data["cimv2Query"].value("success", true))
        return {{"critical", "Windows Management Instrumentation is not healthy.", data}};
    // Reached only when no critical condition holds, so a stopped service hides failed namespaces
    // in the status, though not in the data.
    if (failures > 0 || data["slowQuery"].get<bool>() || repository == "Unknown")
        return {{"warning", "WMI responds, but some namespaces or queries are degraded.", data}};
    return {{"ok", "WMI is running and its repository is consistent.", data}};
}

} // namespace telvora::sim

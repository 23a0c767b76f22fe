/*
 * Checks each service on the catalog's critical list against the machine's service table and
 * reports them all with a needsAttention flag. The number of flagged services sets the status, and
 * the first one in catalog order is named in the text.
 */
#include "collectors/Collectors.h"
#include "machine/ServiceTable.h"

namespace telvora::sim {

namespace {

// Other modes, such as "Manual" or "Disabled", pass through unchanged.
std::string startTypeText(const std::string& startMode) {
    if (startMode == "Auto") return "Automatic";
    return startMode;
}

} // namespace

std::vector<Reading> collectServices(const ScanContext& context) {
    const auto services = machineServices(context.library, context.machine.model);
    Json entries = Json::array();
    int problems = 0;
    std::string firstProblem;
    // Checked by name from the catalog's list, so that a missing one is reported too.
    for (const auto& critical : context.library.catalog("services")["critical"]) {
        const std::string name = critical.get<std::string>();
        const Json service = findService(services, name);
        Json entry = Json::object();
        if (service.is_null()) {
            entry["name"] = name;
            entry["displayName"] = name;
            entry["status"] = "NotFound";
            entry["startType"] = Json();
        } else {
            entry["name"] = service["name"];
            entry["displayName"] = service["displayName"];
            entry["status"] = service["state"];
            entry["startType"] = startTypeText(service.value("startMode", ""));
        }
        // The null test must stay first, because value() needs an object. A disabled service is a
        // problem even while it runs, and an automatic one when it is not running; a stopped
        // manual service is fine.
        const bool problem =
            service.is_null() || service.value("startMode", "") == "Disabled" ||
            (service.value("startMode", "") == "Auto" && service.value("state", "") != "Running");
        entry["needsAttention"] = problem;
        if (problem) {
            ++problems;
            if (firstProblem.empty()) firstProblem = name;
        }
        entries.push_back(entry);
    }
    Json data = Json::object();
    data["problemCount"] = problems;
    data["services"] = entries;
    if (problems == 0)
        return {{"ok", "All critical Windows services are present and running.", data}};
    // One problem is a warning and two are critical. With one service missing and one automatic
    // service stopped, the count is 2 and the text names whichever the catalog lists first.
    return {{problems >= 2 ? "critical" : "warning",
             std::to_string(problems) + " critical service(s) need attention, starting with " +
                 firstProblem + ".",
             data}};
}

} // namespace telvora::sim

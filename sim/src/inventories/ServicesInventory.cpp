/*
 * Writes the services document in two passes over the machine's service table. The first pass
 * turns each service's list of requirements around into a map from a service to those that depend
 * on it. The second builds the entries, looks up their dependents and derives process id, service
 * type and exit code from the row.
 */
#include "inventories/Inventories.h"
#include "inventories/InventoryMachine.h"
#include "machine/AsciiText.h"
#include "machine/ServiceTable.h"
#include "machine/StableHash.h"
#include "scan/DocumentOutput.h"

#include <unordered_map>

namespace telvora::sim {

int runServicesInventory(const ScriptRun& run) {
    const Machine machine = openInventoryMachine(run);
    const auto services = machineServices(run.library, machine.model);
    // Who depends on whom, gathered once: machines with thousands of services stay quick.
    std::unordered_map<std::string, Json> dependentsByName;
    for (const auto& other : services)
        for (const auto& required : other.value("requiredServices", Json::array())) {
            // Keys are lower case because a requirement may be spelled differently from the
            // service's own name. The lookup below has to fold case the same way.
            auto& dependents = dependentsByName[lowerAscii(required.get<std::string>())];
            // A name met for the first time gets a null value from the map, which is made a list
            // here.
            if (dependents.is_null()) dependents = Json::array();
            dependents.push_back(other["name"]);
        }
    Json entries = Json::array();
    for (const auto& service : services) {
        const std::string name = service.value("name", "");
        const bool running = service.value("state", "") == "Running";
        const auto found = dependentsByName.find(lowerAscii(name));
        const Json dependents = found == dependentsByName.end() ? Json::array() : found->second;
        const std::string path = service.value("pathName", "");
        Json entry = Json::object();
        entry["name"] = name;
        // Members read with brackets must exist in the table's rows, since a constant Json cannot
        // add them; those read through value() may be absent.
        entry["displayName"] = service["displayName"];
        entry["state"] = service["state"];
        entry["startMode"] = service["startMode"];
        entry["delayedAutoStart"] = service["delayedAutoStart"];
        // Derived from the name, so a service keeps its id between runs. The result is a multiple
        // of 4 from 400 to 60396: a remainder of 10 gives 440. A service that is not running has
        // 0.
        entry["processId"] =
            running ? static_cast<long long>(stableHash(name) % 15000) * 4 + 400 : 0;
        entry["startName"] = service.value("startName", "LocalSystem");
        entry["pathName"] = path;
        // The search is case-sensitive, and an empty path counts as "Own Process".
        entry["serviceType"] =
            path.find("svchost.exe") != std::string::npos ? "Share Process" : "Own Process";
        entry["description"] = service.value("description", "");
        // 1077: the service was never started since boot, as Windows reports it.
        entry["exitCode"] = running || service.value("startMode", "") == "Disabled" ? 0 : 1077;
        entry["requiredServices"] = service.value("requiredServices", Json::array());
        entry["dependentServices"] = dependents;
        entry["isTelvoraCritical"] = service["isTelvoraCritical"];
        entries.push_back(std::move(entry));
    }
    Json document = inventoryDocument(machine);
    document["services"] = entries;
    writeDocument(run.out, document, Faults::active(machine.model));
    return 0;
}

} // namespace telvora::sim

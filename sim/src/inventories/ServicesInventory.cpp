#include "inventories/Inventories.h"
#include "inventories/InventoryMachine.h"
#include "machine/AsciiText.h"
#include "machine/ServiceTable.h"
#include "machine/StableHash.h"
#include "scan/DocumentOutput.h"

namespace telvora::sim {

int runServicesInventory(const ScriptRun& run) {
    const Machine machine = openInventoryMachine(run);
    const auto services = machineServices(run.library, machine.model);
    Json entries = Json::array();
    for (const auto& service : services) {
        const std::string name = service.value("name", "");
        const bool running = service.value("state", "") == "Running";
        Json dependents = Json::array();
        for (const auto& other : services)
            for (const auto& required : other.value("requiredServices", Json::array()))
                if (lowerAscii(required.get<std::string>()) == lowerAscii(name))
                    dependents.push_back(other["name"]);
        const std::string path = service.value("pathName", "");
        Json entry = Json::object();
        entry["name"] = name;
        entry["displayName"] = service["displayName"];
        entry["state"] = service["state"];
        entry["startMode"] = service["startMode"];
        entry["delayedAutoStart"] = service["delayedAutoStart"];
        entry["processId"] =
            running ? static_cast<long long>(stableHash(name) % 15000) * 4 + 400 : 0;
        entry["startName"] = service.value("startName", "LocalSystem");
        entry["pathName"] = path;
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

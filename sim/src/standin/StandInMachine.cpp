/*
 * Exports a simulated machine as one JSON document and takes a changed model back from such a
 * document. The export joins the machine's model with inventories obtained by running the
 * inventory handlers in memory, so these match what the scripts would print. The import replaces
 * the stored model and saves it, which makes the change visible the next time the machine is
 * opened from that state directory.
 */
#include "standin/StandInMachine.h"

#include "inventories/Inventories.h"
#include "machine/DeviceTable.h"
#include "machine/Machine.h"
#include "machine/SimFailure.h"
#include "scan/ScriptInvocation.h"

#include <ostream>
#include <sstream>

namespace telvora::sim {

namespace {

// The inventory lists exactly as the inventory scripts' documents carry them.
Json inventoryList(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                   const std::string& target, const std::string& script, const char* member,
                   int (*handler)(const ScriptRun&)) {
    // The run is assembled by hand, without parsing arguments. ScriptRun holds references, so the
    // invocation and both streams have to stay alive until the handler returns.
    ScriptInvocation invocation;
    invocation.scriptPath = "scripts/" + script;
    invocation.relativeScript = script;
    invocation.targetComputerName = target;
    std::ostringstream out;
    std::ostringstream err;
    const ScriptRun run{invocation, library, stateDirectory, out, err};
    try {
        if (handler(run) != 0) return Json::array();
    } catch (const SimFailure&) {
        // A machine whose inventories fail on purpose has none to stand in for.
        return Json::array();
    }
    // Parsing with exceptions turned off gives a discarded value for broken text, such as the
    // malformed-json fault prints. That is not an object, so it ends as an empty list, as does a
    // document without the member.
    const Json document = Json::parse(out.str(), nullptr, false);
    return document.is_object() ? document.value(member, Json::array()) : Json::array();
}

} // namespace

void printStandInMachine(const ProfileLibrary& library, const std::filesystem::path& stateDirectory,
                         const std::string& target, std::ostream& out) {
    const Machine machine = openMachine(library, stateDirectory, target);
    Json document = Json::object();
    document["standInMachine"] = "1.0";
    document["profile"] = machine.profile;
    document["computerName"] = machine.computerName;
    document["local"] = machine.local;
    document["reachable"] = machine.reachable;
    document["now"] = isoUtc(Clock::now());
    document["model"] = machine.model;
    Json inventories = Json::object();
    // For an unreachable machine the inventories stay an empty object, with no lists in it at all,
    // unlike a failed inventory on a reachable one, which gives an empty list.
    if (machine.reachable) {
        inventories["applications"] =
            inventoryList(library, stateDirectory, target, "collectors/applications.ps1",
                          "applications", runApplicationsInventory);
        inventories["services"] =
            inventoryList(library, stateDirectory, target, "collectors/services-inventory.ps1",
                          "services", runServicesInventory);
        inventories["drivers"] =
            inventoryList(library, stateDirectory, target, "collectors/drivers-inventory.ps1",
                          "drivers", runDriversInventory);
    }
    document["inventories"] = inventories;
    // The service (driver) of each device, which the drivers inventory does not carry: the
    // devices' and system drivers' classes answer with it.
    Json deviceServices = Json::object();
    // Keyed by device id, so a lookup needs no search. A device without a service is still listed,
    // with null.
    if (machine.reachable)
        for (const auto& device : machineDevices(library, machine.model))
            deviceServices[device.value("deviceId", "")] = device.value("service", Json());
    document["deviceServices"] = deviceServices;
    out << document.dump() << "\n";
}

void recordStandInMachine(const ProfileLibrary& library,
                          const std::filesystem::path& stateDirectory, const std::string& target,
                          const std::string& documentText) {
    // The text is checked before the machine is opened, so an unusable document cannot touch saved
    // state.
    const Json document = Json::parse(documentText, nullptr, false);
    if (!document.is_object() || !document.contains("model") || !document["model"].is_object())
        throw SimFailure("The stand-in machine document has no model to record.");
    Machine machine = openMachine(library, stateDirectory, target);
    if (!machine.reachable) throw SimFailure("An unreachable computer keeps no state.");
    // The model is replaced as a whole and not merged: a section absent from the document is
    // absent from the model that is saved. The document must therefore carry the full model, as
    // the export writes it.
    machine.model = document["model"];
    saveMachineState(machine, stateDirectory);
}

} // namespace telvora::sim

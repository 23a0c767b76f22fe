/*
 * Gives the inventories their common start and document head: the machine is opened first, and its
 * name then goes into the head to which each inventory adds its own list.
 */
#include "inventories/InventoryMachine.h"

#include "machine/Pace.h"
#include "machine/SimFailure.h"

namespace telvora::sim {

Machine openInventoryMachine(const ScriptRun& run) {
    Machine machine =
        openMachine(run.library, run.stateDirectory, run.invocation.targetComputerName);
    // Tested before the pause and the reachability check, so a machine that has this fault and is
    // also unreachable fails with this message.
    if (Faults::active(machine.model).has("exit-nonzero"))
        throw SimFailure("Get-CimInstance : Invalid class");
    pace(4);
    if (!machine.reachable)
        throw SimFailure("New-CimSession : WinRM cannot complete the operation. Verify that the "
                         "specified computer name " +
                         machine.computerName + " is valid and that the computer is reachable.");
    return machine;
}

Json inventoryDocument(const Machine& machine) {
    Json document = Json::object();
    document["schemaVersion"] = "1.0";
    document["computerName"] = machine.computerName;
    document["collectedAt"] = isoUtc(Clock::now());
    document["simulated"] = true;
    return document;
}

} // namespace telvora::sim

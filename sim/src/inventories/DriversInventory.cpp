/*
 * Writes the drivers document by copying a fixed set of fields from each row of the machine's
 * device table, which has already worked out signer, status and assessment.
 */
#include "inventories/Inventories.h"
#include "inventories/InventoryMachine.h"
#include "machine/DeviceTable.h"
#include "scan/DocumentOutput.h"

namespace telvora::sim {

int runDriversInventory(const ScriptRun& run) {
    const Machine machine = openInventoryMachine(run);
    Json drivers = Json::array();
    for (const auto& device : machineDevices(run.library, machine.model)) {
        Json entry = Json::object();
        // This list decides what is published. A field the device lacks is written as null, so the
        // entries share the same keys, and other device members such as instanceId stay out.
        for (const char* field :
             {"id", "deviceName", "deviceId", "deviceClass", "classGuid", "manufacturer",
              "provider", "version", "driverDate", "infName", "driverName", "signer", "pnpStatus",
              "isSigned", "hardwareIds", "configManagerErrorCode", "assessment"})
            entry[field] = device.value(field, Json());
        drivers.push_back(std::move(entry));
    }
    Json document = inventoryDocument(machine);
    document["drivers"] = drivers;
    writeDocument(run.out, document, Faults::active(machine.model));
    return 0;
}

} // namespace telvora::sim

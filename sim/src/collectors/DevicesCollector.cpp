/*
 * Lists the machine's devices that are in error and warns if there is at least one. The device
 * table is built from the library and the machine's model, then filtered by its assessment field.
 */
#include "collectors/Collectors.h"
#include "machine/DeviceTable.h"

namespace telvora::sim {

std::vector<Reading> collectDevices(const ScanContext& context) {
    const auto devices = machineDevices(context.library, context.machine.model);
    Json problems = Json::array();
    for (const auto& device : devices) {
        // A device the user disabled is a choice, not a fault.
        if (device.value("assessment", "") != "deviceError") continue;
        // The service is the one field read with a fallback here: a device without one gets null.
        problems.push_back(Json{{"name", device["deviceName"]},
                                {"class", device["deviceClass"]},
                                {"manufacturer", device["manufacturer"]},
                                {"service", device.value("service", Json())},
                                {"status", "Error"},
                                {"instanceId", device["instanceId"]},
                                {"configManagerErrorCode", device["configManagerErrorCode"]}});
    }
    Json data = Json::object();
    // Counts the whole table, disabled devices included, while problemCount covers only those in
    // error: 40 devices with 2 in error give 40 and 2.
    data["presentDeviceCount"] = devices.size();
    data["problemCount"] = problems.size();
    data["devices"] = problems;
    if (problems.empty()) return {{"ok", "All present devices report OK.", data}};
    // The list is not empty here, so its first entry can be named in the message.
    return {{"warning",
             std::to_string(problems.size()) + " device(s) report a problem, starting with " +
                 problems[0]["name"].get<std::string>() + ".",
             data}};
}

} // namespace telvora::sim

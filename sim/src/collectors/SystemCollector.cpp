/*
 * Turns a machine's system section into two readings: a description of its device, Windows,
 * hardware and storage, and a verdict on how long ago it was started. The age since boot is
 * computed from the raw section, while the values copied into the readings come from the processed
 * one. That single age feeds both readings. Storage figures are taken from the machine model, not
 * from the system section.
 */
#include "collectors/Collectors.h"
#include "machine/StorageFigures.h"

#include <cmath>

namespace telvora::sim {

std::vector<Reading> collectSystem(const ScanContext& context) {
    const Json& raw = context.rawSection("system");
    const Json system = context.section("system");
    // Without a lastBootTime the age is taken from "@-1d", while the lastBootTime fields of both
    // readings fall back to null.
    const double uptime = relativeAgeDays(raw.value("lastBootTime", Json("@-1d")));
    const StorageFigures storage = storageFigures(context.machine.model);
    const Json storageSection = context.machine.model.value("storage", Json::object());

    Json device = system.value("device", Json::object());
    device = mergeProfile(Json{{"computerName", context.machine.computerName}}, device);
    Json windows = system.value("windows", Json::object());
    windows["lastBootTime"] = system.value("lastBootTime", Json());
    Json hardware = system.value("hardware", Json::object());
    // 16 GB becomes 17179869184 bytes, and a missing size gives 0. The conversion must come before
    // the erase below, which removes its source.
    hardware["memoryBytes"] = hardware.value("memoryGb", 0.0) * 1073741824.0;
    hardware.erase("memoryGb");
    hardware.erase("maxClockMhz");

    Json info = Json::object();
    info["device"] = device;
    info["windows"] = windows;
    info["hardware"] = hardware;
    info["session"] = Json{{"uptimeDays", roundTo(uptime, 1)},
                           {"loggedOnUser", device.value("loggedOnUser", "")}};
    info["firmware"] = system.value("firmware", Json::object());
    info["security"] = system.value("security", Json::object());
    info["storage"] = Json{{"systemDrive", storageSection.value("drive", "C:")},
                           {"capacityBytes", std::floor(storage.totalGb * 1073741824.0)},
                           {"freeBytes", std::floor(storage.freeGb() * 1073741824.0)}};

    const std::string edition = windows.value("caption", "Windows");
    Reading information{"ok",
                        edition + " " + windows.value("displayVersion", "") + " on " +
                            device.value("manufacturer", "") + " " + device.value("model", "") +
                            ".",
                        info};

    // Cut down, not rounded: 13.9 days counts as 13 and stays "ok", so the warning starts at 14
    // full days.
    const double wholeDays = std::floor(uptime);
    Reading uptimeReading{
        wholeDays >= 14 ? "warning" : "ok",
        "The computer was last fully started " + std::to_string(static_cast<long long>(wholeDays)) +
            " day(s) ago.",
        Json{{"uptimeDays", wholeDays}, {"lastBootTime", system.value("lastBootTime", Json())}}};
    return {information, uptimeReading};
}

} // namespace telvora::sim

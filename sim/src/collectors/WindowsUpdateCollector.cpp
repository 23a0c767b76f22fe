/*
 * Judges a machine's update state from its windowsUpdate section and its service table. The
 * collectors share no state: each reads what it needs from the scan context and can run alone or
 * in any order. A service that the table lacks shows up as null and becomes a reported finding
 * instead of a failure. Where several conditions hold at once, the most serious one decides both
 * status and text.
 */
#include "collectors/Collectors.h"
#include "machine/ServiceTable.h"

#include <cmath>

namespace telvora::sim {

std::vector<Reading> collectWindowsUpdate(const ScanContext& context) {
    const Json& raw = context.rawSection("windowsUpdate");
    const Json update = context.section("windowsUpdate");
    const Json service =
        findService(machineServices(context.library, context.machine.model), "wuauserv");
    const bool pendingReboot =
        update.value("pendingReboot", Json::object()).value("pending", false);

    Json data = Json::object();
    data["pendingReboot"] = pendingReboot;
    const double age = relativeAgeDays(raw.value("lastSuccessfulUpdate", Json()));
    // A negative age stands for no usable date and is reported as null. It also lies below both
    // age limits, so it does not raise the status by itself.
    data["daysSinceLastSuccessfulUpdate"] = age < 0 ? Json() : Json(std::floor(age));
    data["lastSuccessfulUpdateDate"] = update.value("lastSuccessfulUpdate", Json());
    data["updateServiceExists"] = !service.is_null();
    data["updateServiceStartType"] = service.is_null() ? Json() : service["startMode"];
    data["updateServiceRunning"] = !service.is_null() && service.value("state", "") == "Running";
    // For a missing service the status is the text "NotFound", whereas its start type above is
    // null.
    data["updateServiceStatus"] = service.is_null() ? Json("NotFound") : service["state"];

    // A service that is merely stopped is not broken: its running flag goes into the data but has
    // no say in the status.
    const bool serviceBroken = service.is_null() || service.value("startMode", "") == "Disabled";
    std::string status = "ok";
    std::string description = "Windows Update is configured and updates are current.";
    // The critical tests come first, and a broken service wins over age for the text. An age of 45
    // days with a disabled service is critical and names the service; with a working service it is
    // a warning. The limits use the unrounded age, so 59.9 days is still a warning.
    if (serviceBroken || age >= 60) {
        status = "critical";
        description = serviceBroken ? "The Windows Update service is missing or disabled."
                                    : "No update has been installed successfully for over 60 days.";
    } else if (pendingReboot || age >= 30) {
        status = "warning";
        description = pendingReboot ? "Installed updates are waiting for a restart."
                                    : "No update has been installed successfully for over 30 days.";
    }
    return {{status, description, data}};
}

std::vector<Reading> collectPendingReboot(const ScanContext& context) {
    const Json pending = context.section("windowsUpdate").value("pendingReboot", Json::object());
    const bool isPending = pending.value("pending", false);
    Json data = Json::object();
    data["pending"] = isPending;
    // Reasons left in the profile are dropped when no restart is pending, so the list cannot
    // contradict the flag.
    data["reasons"] = isPending ? pending.value("reasons", Json::array()) : Json::array();
    return {{isPending ? "warning" : "ok",
             isPending ? "Windows is waiting for a restart to finish servicing operations."
                       : "No restart is pending.",
             data}};
}

// Gives one reading per listed name, in list order, whether or not the machine has the service.
std::vector<Reading> collectWindowsUpdateServices(const ScanContext& context) {
    const auto services = machineServices(context.library, context.machine.model);
    std::vector<Reading> readings;
    for (const char* name : {"wuauserv", "BITS", "CryptSvc", "UsoSvc", "WaaSMedicSvc"}) {
        const Json service = findService(services, name);
        Json data = Json::object();
        data["serviceName"] = service.is_null() ? Json(name) : service["name"];
        data["displayName"] = service.is_null() ? Json() : service["displayName"];
        data["exists"] = !service.is_null();
        data["mustExist"] = true;
        data["disabled"] = !service.is_null() && service.value("startMode", "") == "Disabled";
        data["startMode"] = service.is_null() ? Json() : service["startMode"];
        data["state"] = service.is_null() ? Json() : service["state"];
        // A missing service has no displayName member at all, while its startMode and state stay
        // in the data as null.
        if (data["displayName"].is_null()) data.erase("displayName");
        std::string status = "ok";
        std::string description = std::string("The ") + name + " service is available.";
        if (service.is_null()) {
            status = "critical";
            description = std::string("The ") + name + " service is not installed.";
        } else if (data["disabled"].get<bool>()) {
            status = "warning";
            description = std::string("The ") + name + " service is disabled.";
        }
        readings.push_back({status, description, data});
    }
    return readings;
}

std::vector<Reading> collectSoftwareDistribution(const ScanContext& context) {
    const Json cache = context.section("windowsUpdate").value("cache", Json::object());
    const double sizeMb = cache.value("sizeMb", 0.0);
    Json data = Json::object();
    data["path"] = "C:\\Windows\\SoftwareDistribution";
    data["totalSizeMb"] = sizeMb;
    data["fileCount"] = cache.value("fileCount", 0);
    data["oldestFileAgeDays"] = cache.value("oldestFileDays", Json());
    // The limit is inclusive: 2048 MB warns and 2047.9 does not. A profile without cache figures
    // counts as 0 MB and is normal.
    const bool large = sizeMb >= 2048;
    return {{large ? "warning" : "ok",
             large ? "The Windows Update cache is larger than usual."
                   : "The Windows Update cache size is normal.",
             data}};
}

} // namespace telvora::sim

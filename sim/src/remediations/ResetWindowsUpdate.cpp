/*
 * Simulates a reset of the Windows Update parts: the cache figures are set to those of a new
 * folder, and the services that may run are marked Running. The real run takes a service list and
 * the cache size first, writes the model, then builds a second service list, so the service checks
 * compare old with new. Start modes are left alone, which is why a missing or disabled service
 * still fails afterwards and is named in the summary.
 */
#include "machine/ServiceTable.h"
#include "remediations/Remediation.h"

#include <cmath>

namespace telvora::sim {

namespace {

const char* const updateServices[] = {"wuauserv", "BITS", "CryptSvc"};

// Looks at the start mode alone, so a stopped service counts as available.
bool serviceAvailable(const std::vector<Json>& services, const std::string& name) {
    const Json service = findService(services, name);
    return !service.is_null() && service.value("startMode", "") != "Disabled";
}

double cacheMb(const Json& model) {
    // Falls back at each level, so a model without update or cache data reads as 0 MB.
    return model.value("windowsUpdate", Json::object())
        .value("cache", Json::object())
        .value("sizeMb", 0.0);
}

} // namespace

RepairOutcome previewResetWindowsUpdate(const Machine& machine, const ProfileLibrary& library) {
    const auto services = machineServices(library, machine.model);
    RepairOutcome outcome;
    outcome.status = "preview_ready";
    outcome.summary = "The Windows Update services will be stopped, the SoftwareDistribution "
                      "and catroot2 folders renamed, and the services started again.";
    for (const char* name : updateServices)
        outcome.checks.push_back({std::string("service.") + name + ".available",
                                  std::string(name) + " present and not disabled",
                                  serviceAvailable(services, name), Json(), true, ""});
    outcome.checks.push_back({"softwareDistributionSizeMb", "SoftwareDistribution size (MB)",
                              cacheMb(machine.model), Json(), true, ""});
    return outcome;
}

RepairOutcome applyResetWindowsUpdate(Machine& machine, const ProfileLibrary& library) {
    const auto servicesBefore = machineServices(library, machine.model);
    const double sizeBefore = cacheMb(machine.model);
    Json& cache = machine.model["windowsUpdate"]["cache"];
    cache["sizeMb"] = 42;
    cache["fileCount"] = 61;
    cache["oldestFileDays"] = 0;
    // The services were stopped and started again: those allowed to run are running now.
    for (const char* name : updateServices) {
        const Json service = findService(servicesBefore, name);
        if (service.is_null() || service.value("startMode", "") == "Disabled") continue;
        // Keyed by the name in the service's own record rather than the one searched for.
        machine.model["services"]["overrides"][service["name"].get<std::string>()]["state"] =
            "Running";
    }
    const auto servicesAfter = machineServices(library, machine.model);

    RepairOutcome outcome;
    outcome.changedItemCount = 2;
    // A cache of 842 MB frees 800 MB, or 838,860,800 bytes; one below 42 MB frees 0, not a
    // negative amount.
    outcome.reclaimedBytes =
        static_cast<long long>(std::llround(std::max(0.0, sizeBefore - 42) * 1048576.0));
    std::string blocked;
    for (const char* name : updateServices) {
        const bool after = serviceAvailable(servicesAfter, name);
        // The first name goes in bare and later ones after a comma, as in BITS, CryptSvc.
        if (!after) blocked += blocked.empty() ? name : std::string(", ") + name;
        outcome.checks.push_back({std::string("service.") + name + ".available",
                                  std::string(name) + " present and not disabled",
                                  serviceAvailable(servicesBefore, name), after, after,
                                  after ? "" : "The service is missing or disabled."});
    }
    outcome.checks.push_back({"softwareDistributionSizeMb", "SoftwareDistribution size (MB)",
                              sizeBefore, 42, true, "A fresh working folder was created."});
    if (blocked.empty()) {
        outcome.summary = "Windows Update components were reset and a fresh SoftwareDistribution "
                          "folder was created.";
    } else {
        // The cache and service changes stay in the model; nothing is rolled back when validation
        // fails.
        outcome.status = "validation_failed";
        outcome.summary = "Windows Update components were reset, but required services are "
                          "still disabled or missing: " +
                          blocked + ".";
    }
    return outcome;
}

} // namespace telvora::sim

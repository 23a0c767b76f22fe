/*
 * Simulates clearing temporary files by rewriting two figures in the machine's storage model, the
 * size and the file count, down to a small remainder. The preview works out what would go from the
 * same size limit as the real run and leaves the model alone. The real run measures, changes the
 * model, then measures again from the changed model, so the checks compare two readings. Service
 * health is read on both sides to show that the cleanup did not affect it.
 */
#include "machine/NumberText.h"
#include "machine/ServiceTable.h"
#include "machine/StorageFigures.h"
#include "remediations/Remediation.h"

#include <cmath>

namespace telvora::sim {

namespace {

// Files that are in use stay behind, as they do on a real machine.
constexpr double residualGb = 0.12;

// Judges the start mode alone: a stopped service passes, a missing or disabled one fails the whole
// check, and a service without a start mode counts as healthy.
bool updateServicesHealthy(const Machine& machine, const ProfileLibrary& library) {
    const auto services = machineServices(library, machine.model);
    for (const char* name : {"wuauserv", "BITS", "CryptSvc"}) {
        const Json service = findService(services, name);
        if (service.is_null() || service.value("startMode", "") == "Disabled") return false;
    }
    return true;
}

} // namespace

RepairOutcome previewCleanupTemporaryFiles(const Machine& machine, const ProfileLibrary& library) {
    const StorageFigures figures = storageFigures(machine.model);
    // With 5 GB present 4.88 GB can go, shown as 4.9; with 0.05 GB the difference is negative and
    // becomes 0.
    const double removable = std::max(0.0, figures.temporaryFilesGb - residualGb);
    RepairOutcome outcome;
    outcome.status = "preview_ready";
    outcome.summary = "About " + numberText(roundTo(removable, 1)) +
                      " GB of approved temporary files can be removed from " +
                      machine.model["storage"].value("drive", "C:") + ".";
    outcome.checks = {{"systemDriveFreeSpaceGb", "System drive free space (GB)",
                       roundTo(figures.freeGb(), 1), Json(), true, ""},
                      {"temporaryFilesGb", "Temporary files (GB)",
                       roundTo(figures.temporaryFilesGb, 2), Json(), true, ""},
                      {"windowsUpdateServicesHealthy", "Windows Update services healthy",
                       updateServicesHealthy(machine, library), Json(), true, ""}};
    return outcome;
}

RepairOutcome applyCleanupTemporaryFiles(Machine& machine, const ProfileLibrary& library) {
    const StorageFigures before = storageFigures(machine.model);
    const bool servicesBefore = updateServicesHealthy(machine, library);
    Json& storage = machine.model["storage"];
    const long long filesBefore = storage.value("temporaryFileCount", 0LL);
    // A machine already below the limit keeps what it has, so a second run reclaims nothing: 5 GB
    // falls to 0.12, while 0.05 stays 0.05.
    const double remaining = std::min(before.temporaryFilesGb, residualGb);
    storage["temporaryFilesGb"] = remaining;
    storage["temporaryFileCount"] = std::min(filesBefore, 37LL);
    const StorageFigures after = storageFigures(machine.model);
    const bool servicesAfter = updateServicesHealthy(machine, library);

    RepairOutcome outcome;
    outcome.reclaimedBytes =
        static_cast<long long>(std::llround((before.temporaryFilesGb - remaining) * 1073741824.0));
    // 1000 files fall to 37 and give 963; 20 files stay and give 0.
    outcome.changedItemCount = filesBefore - storage["temporaryFileCount"].get<long long>();
    // Compared after rounding to one decimal, so a gain too small to show passes as equal.
    const double freeBefore = roundTo(before.freeGb(), 1);
    const double freeAfter = roundTo(after.freeGb(), 1);
    outcome.summary = "Removed " + std::to_string(outcome.changedItemCount) +
                      " temporary files and reclaimed " +
                      numberText(roundTo(outcome.reclaimedBytes / 1073741824.0, 1)) + " GB.";
    outcome.checks = {{"systemDriveFreeSpaceGb", "System drive free space (GB)", freeBefore,
                       freeAfter, freeAfter >= freeBefore,
                       "Free space recalculated after the cleanup."},
                      {"temporaryFilesGb", "Temporary files (GB)",
                       roundTo(before.temporaryFilesGb, 2), roundTo(remaining, 2),
                       remaining <= before.temporaryFilesGb, "Files in use were left in place."},
                      {"windowsUpdateServicesHealthy", "Windows Update services healthy",
                       servicesBefore, servicesAfter, servicesAfter == servicesBefore,
                       "The cleanup leaves Windows Update services and data untouched."}};
    return outcome;
}

} // namespace telvora::sim

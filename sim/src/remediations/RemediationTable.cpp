/*
 * Ties each repair script to its id, the steps a run reports and the pair of functions that
 * preview and apply it, and decides when a repair's checks count as passed. runRemediation looks
 * entries up by script path and walks the steps in order before it calls apply, so the steps tell
 * of progress and do no work themselves. A new repair needs an entry here to be found.
 */
#include "remediations/Remediation.h"

namespace telvora::sim {

// An empty list passes, so a repair that measured nothing is not held back by validation.
bool RepairOutcome::validationPassed() const {
    for (const auto& check : checks)
        if (!check.passed) return false;
    return true;
}

const std::vector<RemediationDefinition>& remediationTable() {
    // Built on the first call and kept until the program ends, so pointers to entries stay valid.
    // Percents rise within an entry and end below 100, as in 10, 45, 80; the phase preparing comes
    // first, since it alone maps to session step 1.
    static const std::vector<RemediationDefinition> table = {
        {"storage.cleanupTemporaryFiles",
         "remediations/cleanupTemporaryFiles.ps1",
         {{"preparing", "Measuring temporary files", 10},
          {"cleaning", "Removing approved temporary files", 45},
          {"validating", "Recalculating system-drive free space", 80}},
         previewCleanupTemporaryFiles,
         applyCleanupTemporaryFiles},
        {"servicing.sfcScannow",
         "remediations/repairSystemFiles.ps1",
         {{"preparing", "Checking the Windows Resource Protection service", 8},
          {"repairing", "Verifying protected system files", 30},
          {"repairing", "Repairing protected system files", 60},
          {"validating", "Running SFC VerifyOnly", 82}},
         previewRepairSystemFiles,
         applyRepairSystemFiles},
        {"windowsUpdate.resetComponents",
         "remediations/resetWindowsUpdateComponents.ps1",
         {{"preparing", "Stopping Windows Update services", 12},
          {"resetting", "Renaming the SoftwareDistribution and catroot2 folders", 40},
          {"resetting", "Starting Windows Update services", 65},
          {"validating", "Verifying Windows Update services", 82}},
         previewResetWindowsUpdate,
         applyResetWindowsUpdate},
        {"componentStore.restoreHealth",
         "remediations/restoreComponentStore.ps1",
         {{"preparing", "Checking the component store", 8},
          {"repairing", "Running DISM RestoreHealth", 25},
          {"repairing", "Restoring damaged component-store files", 55},
          {"validating", "Running DISM CheckHealth", 82}},
         previewRestoreComponentStore,
         applyRestoreComponentStore},
        {"services.restoreCriticalDefaults",
         "remediations/restoreCriticalServices.ps1",
         {{"preparing", "Reading approved service defaults", 10},
          {"repairing", "Restoring service startup types", 45},
          {"validating", "Verifying service states", 80}},
         previewRestoreCriticalServices,
         applyRestoreCriticalServices},
    };
    return table;
}

} // namespace telvora::sim

#pragma once

#include "machine/Machine.h"

#include <string>
#include <vector>

namespace telvora::sim {

// One validation check of a repair: measured before the change and again after it.
struct RepairCheck {
    std::string id;
    std::string label;
    Json before; // null when not measured
    Json after;  // null when not measured (always, in a preview)
    bool passed = true;
    std::string message;
};

// What a preview found or a real run did.
struct RepairOutcome {
    std::string status = "succeeded";
    std::string summary;
    long long changedItemCount = 0;
    long long failedItemCount = 0;
    long long reclaimedBytes = 0;
    std::vector<RepairCheck> checks;

    bool validationPassed() const;
};

// A step of a real run as the progress file reports it.
struct RepairStep {
    std::string phase;
    std::string message;
    int percent;
};

struct RemediationDefinition {
    std::string id;
    std::string script; // below scripts/
    std::vector<RepairStep> steps;
    // Looks at the machine and tells what a real run would change; changes nothing.
    RepairOutcome (*preview)(const Machine& machine, const ProfileLibrary& library);
    // Changes the machine's model and measures the checks before and after.
    RepairOutcome (*apply)(Machine& machine, const ProfileLibrary& library);
};

// The five repairs, by script.
const std::vector<RemediationDefinition>& remediationTable();

RepairOutcome previewCleanupTemporaryFiles(const Machine& machine, const ProfileLibrary& library);
RepairOutcome applyCleanupTemporaryFiles(Machine& machine, const ProfileLibrary& library);
RepairOutcome previewRepairSystemFiles(const Machine& machine, const ProfileLibrary& library);
RepairOutcome applyRepairSystemFiles(Machine& machine, const ProfileLibrary& library);
RepairOutcome previewResetWindowsUpdate(const Machine& machine, const ProfileLibrary& library);
RepairOutcome applyResetWindowsUpdate(Machine& machine, const ProfileLibrary& library);
RepairOutcome previewRestoreComponentStore(const Machine& machine, const ProfileLibrary& library);
RepairOutcome applyRestoreComponentStore(Machine& machine, const ProfileLibrary& library);
RepairOutcome previewRestoreCriticalServices(const Machine& machine, const ProfileLibrary& library);
RepairOutcome applyRestoreCriticalServices(Machine& machine, const ProfileLibrary& library);

} // namespace telvora::sim

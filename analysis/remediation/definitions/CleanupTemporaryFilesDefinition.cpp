/*
 * Describes the removal of temporary files as a plain record; nothing is deleted here.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition cleanupTemporaryFilesDefinition() {
    model::RemediationDefinition d;
    // Plans find their definition by this exact, case-sensitive id, so renaming it leaves callers
    // of the old id with an "unsupported" plan.
    d.id = "storage.cleanupTemporaryFiles";
    d.title = "Clean safe temporary files";
    d.description = "Removes approved temporary files and rechecks system-drive free space.";
    d.category = "storage";
    d.availability = "available";
    d.risk = "low";
    d.estimatedDuration = "3–5 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    // The second entry states a limit, not a change: resetting the update cache belongs to
    // windowsUpdate.resetComponents.
    d.changes = {"Remove approved Windows and user temporary files.",
                 "Leave Windows Update working data untouched; update cache reset is a separate "
                 "remediation."};
    d.validationSteps = {"Recalculate system-drive free space.",
                         "Confirm Windows Update services remain healthy.",
                         "Run a new Telvora scan."};
    return d;
}

} // namespace telvora::remediation

/*
 * Describes a DISM repair of the component store; the function fills in a record and starts no
 * tool.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition restoreHealthDefinition() {
    model::RemediationDefinition d;
    d.id = "componentStore.restoreHealth";
    d.title = "Repair the Windows component store";
    d.description =
        "Runs the supported DISM component-store repair workflow, then validates the result.";
    d.category = "system";
    d.availability = "available";
    d.risk = "medium";
    // A text for display and not a number, so it cannot serve as a timeout.
    d.estimatedDuration = "10–30 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    d.changes = {"Repair damaged Windows component-store files with DISM RestoreHealth.",
                 "Use Windows Update or a configured repair source when required."};
    // The checks go from the narrow to the broad: the store itself, then system files, then a
    // whole new scan.
    d.validationSteps = {"Run DISM CheckHealth after repair.", "Run SFC validation.",
                         "Run a new Telvora scan and compare the result."};
    return d;
}

} // namespace telvora::remediation

/*
 * Describes a reset of the local Windows Update state as a record that carries out no step itself.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition resetUpdateComponentsDefinition() {
    model::RemediationDefinition d;
    d.id = "windowsUpdate.resetComponents";
    d.title = "Reset Windows Update components";
    d.description =
        "Resets the local Windows Update working state and validates update services afterward.";
    d.category = "windowsUpdate";
    // "available" gives a plan rank 1 and no reason for being unavailable.
    d.availability = "available";
    d.risk = "medium";
    d.estimatedDuration = "5–15 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    // The entries follow the order of the work: services stop before their cache folders are reset
    // and start again afterwards, so keep that order when editing.
    d.changes = {"Stop the Windows Update services.", "Reset update cache folders.",
                 "Restart required services."};
    d.validationSteps = {"Verify required update services are present and not disabled.",
                         "Verify a fresh SoftwareDistribution working folder exists.",
                         "Run a new Telvora scan."};
    return d;
}

} // namespace telvora::remediation

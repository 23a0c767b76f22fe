/*
 * Builds the data record for one Windows system-file repair and returns it by value; nothing is
 * executed here. The record only describes the repair, and plans find it through its id.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition sfcScannowDefinition() {
    model::RemediationDefinition d;
    // The catalog test expects this exact id first among the seven, so a rename must reach the
    // tests as well.
    d.id = "servicing.sfcScannow";
    d.title = "Repair protected Windows system files";
    d.description = "Runs SFC Scannow as a controlled remediation after the diagnostic has "
                    "confirmed system file integrity violations.";
    d.category = "system";
    // A plan whose definition is "available" carries no reasonUnavailable.
    d.availability = "available";
    d.risk = "medium";
    d.estimatedDuration = "10–30 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    d.changes = {"Repair protected Windows system files using Windows Resource Protection.",
                 "Use the Windows Component Store as the repair source where applicable."};
    d.validationSteps = {"Run SFC VerifyOnly after repair.",
                         "Check for remaining CBS repair failures.",
                         "Run a new Telvora scan and compare the result."};
    return d;
}

} // namespace telvora::remediation

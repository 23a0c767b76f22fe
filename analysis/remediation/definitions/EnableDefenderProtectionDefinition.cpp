/*
 * Describes turning Defender protection back on, as a record that changes no setting itself.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition enableDefenderProtectionDefinition() {
    model::RemediationDefinition d;
    d.id = "security.enableDefenderProtection";
    d.title = "Restore Microsoft Defender protection";
    d.description = "Restores supported Defender protection settings when no conflicting "
                    "security product blocks the change.";
    d.category = "security";
    // "planned" sorts a plan after the available ones and gives it the reason that execution is
    // not enabled yet. Switching this to "available" removes that reason, so the word must match
    // what can really be run.
    d.availability = "planned";
    d.risk = "medium";
    d.estimatedDuration = "3–8 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    d.changes = {"Enable supported Microsoft Defender protection settings.",
                 "Request a signature update when required."};
    d.validationSteps = {"Verify antivirus is enabled.", "Verify real-time protection is enabled.",
                         "Verify signature age is acceptable."};
    return d;
}

} // namespace telvora::remediation

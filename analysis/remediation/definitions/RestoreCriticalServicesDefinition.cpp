/*
 * Describes putting approved Windows services back to their defaults, as a record without any
 * service logic.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition restoreCriticalServicesDefinition() {
    model::RemediationDefinition d;
    d.id = "services.restoreCriticalDefaults";
    d.title = "Restore critical service defaults";
    // This promise and the allow-list named below are only text here. Nothing in this function
    // enforces them, so the wording has to be kept in step with whatever carries out the
    // remediation.
    d.description = "Restores only Telvora-approved Windows service defaults for supported "
                    "disabled services. Arbitrary services and Defender policy are never changed.";
    d.category = "services";
    d.availability = "available";
    d.risk = "medium";
    d.estimatedDuration = "3–10 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    d.changes = {"Restore approved startup modes only for Telvora's strict service allow-list.",
                 "Start only services that are expected to be continuously running."};
    d.validationSteps = {"Verify each affected service startup mode.", "Verify service state.",
                         "Repeat the critical-services diagnostic."};
    return d;
}

} // namespace telvora::remediation

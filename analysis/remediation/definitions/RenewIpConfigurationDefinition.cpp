/*
 * Describes renewing the DHCP lease and flushing the DNS cache, as data only.
 */
#include "model/Remediation.h"

namespace telvora::remediation {

model::RemediationDefinition renewIpConfigurationDefinition() {
    model::RemediationDefinition d;
    d.id = "network.renewIpConfiguration";
    d.title = "Renew the IP configuration";
    d.description = "Renews DHCP configuration and refreshes the local DNS resolver state.";
    d.category = "network";
    // With "planned" this low-risk entry still sorts behind each available one, whatever their
    // risk, because plans are ordered by availability and then by id.
    d.availability = "planned";
    d.risk = "low";
    d.estimatedDuration = "1–3 minutes";
    d.rebootRequired = false;
    d.requiresAdministrator = true;
    d.supportsDryRun = true;
    // These texts describe the steps to a reader and do not drive them.
    d.changes = {"Release and renew the active DHCP configuration.",
                 "Flush the local DNS resolver cache."};
    d.validationSteps = {"Confirm an IPv4 address is assigned.",
                         "Confirm DNS servers are configured.",
                         "Repeat basic connectivity checks."};
    return d;
}

} // namespace telvora::remediation

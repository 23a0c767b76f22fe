/*
 * Gathers the Windows remediation definitions into one vector by calling a factory for each. The
 * factories are declared here and not in a header, so a changed name or signature shows up only
 * when linking.
 */
#include "remediation/WindowsRemediationDefinitions.h"

namespace telvora::remediation {

// One factory per definition, each in its own file under remediation/definitions/.
model::RemediationDefinition sfcScannowDefinition();
model::RemediationDefinition restoreHealthDefinition();
model::RemediationDefinition resetUpdateComponentsDefinition();
model::RemediationDefinition renewIpConfigurationDefinition();
model::RemediationDefinition enableDefenderProtectionDefinition();
model::RemediationDefinition restoreCriticalServicesDefinition();
model::RemediationDefinition cleanupTemporaryFilesDefinition();

// Builds fresh copies on each call. A new definition needs both a declaration above and an entry
// here.
std::vector<model::RemediationDefinition> windowsRemediationDefinitions() {
    return {
        sfcScannowDefinition(),
        restoreHealthDefinition(),
        resetUpdateComponentsDefinition(),
        renewIpConfigurationDefinition(),
        enableDefenderProtectionDefinition(),
        restoreCriticalServicesDefinition(),
        cleanupTemporaryFilesDefinition(),
    };
}

} // namespace telvora::remediation

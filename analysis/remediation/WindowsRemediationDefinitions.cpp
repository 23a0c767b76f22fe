#include "remediation/WindowsRemediationDefinitions.h"

namespace telvora::remediation {

std::vector<model::RemediationDefinition> windowsRemediationDefinitions() {
    return {};
}

} // namespace telvora::remediation

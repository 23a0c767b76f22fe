#pragma once

#include "model/Remediation.h"

#include <vector>

namespace telvora::remediation {

// The remediation definitions of module windows, in their order.
std::vector<model::RemediationDefinition> windowsRemediationDefinitions();

} // namespace telvora::remediation

#pragma once

#include "model/AnalysisResult.h"

#include <string>
#include <string_view>

namespace telvora::report {

// The name of a remediation in the history: French has its own names for the catalog's
// remediations; otherwise the scan's plan definition title, else the id.
std::string remediationTitle(std::string_view remediationId, const model::AnalysisResult& scan,
                             bool french);

} // namespace telvora::report

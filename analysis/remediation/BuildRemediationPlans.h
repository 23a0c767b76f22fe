#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"
#include "model/Remediation.h"

#include <vector>

namespace telvora::remediation {

// One plan per remediation id named by a diagnosis or a problem, available plans first.
// Throws pipeline::AnalysisError on a blank or repeated definition id.
std::vector<model::RemediationPlan>
buildRemediationPlans(const std::vector<model::Diagnosis>& diagnoses,
                      const std::vector<model::Problem>& problems,
                      const std::vector<model::RemediationDefinition>& registry);

} // namespace telvora::remediation

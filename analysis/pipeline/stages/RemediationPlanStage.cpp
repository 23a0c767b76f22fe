/*
 * Hands the diagnoses, problems and remediation definitions unchanged to buildRemediationPlans, so
 * the pipeline reaches the plan builder through the same stage interface as its other steps.
 */
#include "pipeline/stages/PipelineStages.h"
#include "remediation/BuildRemediationPlans.h"

namespace telvora::pipeline::stages {

std::vector<model::RemediationPlan>
planRemediations(const std::vector<model::Diagnosis>& diagnoses,
                 const std::vector<model::Problem>& problems,
                 const std::vector<model::RemediationDefinition>& definitions) {
    return remediation::buildRemediationPlans(diagnoses, problems, definitions);
}

} // namespace telvora::pipeline::stages

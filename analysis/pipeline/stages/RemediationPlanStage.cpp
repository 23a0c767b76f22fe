#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

// Remediation plans are not built yet.
std::vector<model::RemediationPlan>
planRemediations(const std::vector<model::Diagnosis>& /*diagnoses*/,
                 const std::vector<model::Problem>& /*problems*/,
                 const std::vector<model::RemediationDefinition>& /*definitions*/) {
    return {};
}

} // namespace telvora::pipeline::stages

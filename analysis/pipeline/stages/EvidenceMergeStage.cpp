#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

// Evidence merge is not built yet: diagnoses pass through unchanged.
std::vector<model::Diagnosis> mergeEvidence(std::vector<model::Diagnosis> diagnoses,
                                            const std::string& /*scanId*/,
                                            const std::string& /*computerName*/) {
    return diagnoses;
}

} // namespace telvora::pipeline::stages

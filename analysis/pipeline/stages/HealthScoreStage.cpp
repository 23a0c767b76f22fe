#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

// The health score is not built yet: nothing is taken off.
double scoreHealth(std::vector<model::Problem>& /*problems*/,
                   const std::vector<model::Diagnosis>& /*ungroupedDiagnoses*/,
                   std::int64_t /*nowEpochMs*/) {
    return 100;
}

} // namespace telvora::pipeline::stages

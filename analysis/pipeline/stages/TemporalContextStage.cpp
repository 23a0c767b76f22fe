#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

// The temporal context is not built yet: problems are left as they are.
void addTemporalContext(std::vector<model::Problem>& /*problems*/,
                        const std::vector<model::Signal>& /*signals*/) {}

} // namespace telvora::pipeline::stages

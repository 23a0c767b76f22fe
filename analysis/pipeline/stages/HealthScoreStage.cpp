#include "pipeline/stages/PipelineStages.h"

#include "health/HealthScore.h"

namespace telvora::pipeline::stages {

double scoreHealth(std::vector<model::Problem>& problems,
                   const std::vector<model::Diagnosis>& ungroupedDiagnoses,
                   std::int64_t nowEpochMs) {
    health::HealthScoreResult result =
        health::computeHealthScore(problems, ungroupedDiagnoses, nowEpochMs);
    // Impacts come back one per problem in problem order, so each problem gets its own even
    // when two problem ids collide.
    for (std::size_t i = 0; i < problems.size(); ++i)
        problems[i].healthImpact = std::move(result.problemImpacts[i].impact);
    return result.score;
}

} // namespace telvora::pipeline::stages

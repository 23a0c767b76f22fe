#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace telvora::health {

struct ProblemHealthImpact {
    std::string problemId;
    model::HealthImpact impact;
};

struct HealthScoreResult {
    double score = 100;
    // The penalties' arithmetic alone, before a live serious finding's ceiling.
    double scoreBeforeCeiling = 100;
    // One entry per problem, in problem order.
    std::vector<ProblemHealthImpact> problemImpacts;
    double problemPenalty = 0;
    double independentFindingPenalty = 0;
};

// The machine's health from 0 to 100: 100 less the problems' rounded penalties and the
// ungrouped diagnoses' penalties, rounded with halves up and never below 0, then held at the
// ceiling of a live serious finding (ScoreCeiling.h). Evidence age is measured against
// `nowEpochMs`, the analysis clock.
HealthScoreResult computeHealthScore(const std::vector<model::Problem>& problems,
                                     const std::vector<model::Diagnosis>& ungroupedDiagnoses,
                                     std::int64_t nowEpochMs);

} // namespace telvora::health

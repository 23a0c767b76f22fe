#include "health/HealthScore.h"

#include "health/IndependentFindingPenalty.h"
#include "health/ProblemImpact.h"
#include "health/ScoreCeiling.h"
#include "text/Rounding.h"

namespace telvora::health {

HealthScoreResult computeHealthScore(const std::vector<model::Problem>& problems,
                                     const std::vector<model::Diagnosis>& ungroupedDiagnoses,
                                     std::int64_t nowEpochMs) {
    HealthScoreResult result;
    result.problemImpacts.reserve(problems.size());
    double problemTotal = 0;
    for (const auto& problem : problems) {
        model::HealthImpact impact = assessProblemImpact(problem, nowEpochMs);
        problemTotal += impact.penalty;
        result.problemImpacts.push_back({problem.id, std::move(impact)});
    }
    double independentTotal = 0;
    for (const auto& diagnosis : ungroupedDiagnoses)
        independentTotal += independentFindingPenalty(diagnosis, nowEpochMs);

    // Subtracted in this order: which side of a half the score lands on depends on it.
    const double rounded = text::roundHalfUp(100 - problemTotal - independentTotal);
    result.scoreBeforeCeiling = rounded > 0 ? rounded : 0;
    result.score = result.scoreBeforeCeiling;
    // Light weights must not let a live serious finding read as healthy.
    if (auto ceiling = findScoreCeiling(problems, ungroupedDiagnoses, nowEpochMs))
        if (result.score > ceiling->ceiling) result.score = ceiling->ceiling;
    result.problemPenalty = text::roundHalfUp(problemTotal, 1);
    result.independentFindingPenalty = text::roundHalfUp(independentTotal, 1);
    return result;
}

} // namespace telvora::health

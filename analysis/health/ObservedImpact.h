#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"
#include "model/Problem.h"

#include <vector>

namespace telvora::health {

// How widely the problem shows: "veryHigh", "high", "moderate" or "low", judged on the live
// related diagnoses (the root cause excluded), the problem's tags and its severity.
Assessment assessObservedImpact(const model::Problem& problem,
                                const std::vector<ProblemMember>& members);

} // namespace telvora::health

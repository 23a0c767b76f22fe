#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"
#include "model/Problem.h"

#include <vector>

namespace telvora::health {

// "high" for a recurrence tag on the problem, "moderate" for a live member counting at least 3
// occurrences or failures in its evidence, else "low".
Assessment assessRecurrence(const model::Problem& problem,
                            const std::vector<ProblemMember>& members);

} // namespace telvora::health

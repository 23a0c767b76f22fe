#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"
#include "model/Problem.h"

#include <vector>

namespace telvora::health {

// From the larger of the problem's evidence ids and its members' evidence items: 5 or more
// "veryHigh", 2 "high", 1 "moderate", none "low".
Assessment assessEvidenceStrength(const model::Problem& problem,
                                  const std::vector<ProblemMember>& members);

} // namespace telvora::health

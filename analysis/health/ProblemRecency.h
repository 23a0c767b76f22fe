#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"

#include <vector>

namespace telvora::health {

// The root cause's recency when it has dated evidence, else the freshest dated member's (the
// first among equals), else "unknown".
Assessment assessProblemRecency(const std::vector<ProblemMember>& members);

} // namespace telvora::health

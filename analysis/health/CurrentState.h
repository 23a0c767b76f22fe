#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"

#include <vector>

namespace telvora::health {

// "active" when any member has status "problem", else "attention" when any has status
// "attention", else "historical".
Assessment assessCurrentState(const std::vector<ProblemMember>& members);

} // namespace telvora::health

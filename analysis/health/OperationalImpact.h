#pragma once

#include "health/Assessment.h"
#include "health/ProblemMembers.h"

#include <vector>

namespace telvora::health {

// How much the problem disrupts operation: "severe", "active", "low" or "noneObserved", from
// the live related findings that report a fault, their operational impact tags and
// categories, and, when there are none, the root cause's own tags, recency and `recurrence`.
Assessment assessOperationalImpact(const std::vector<ProblemMember>& members,
                                   const Assessment& recurrence);

} // namespace telvora::health

#pragma once

#include "model/Problem.h"
#include "signals/RecentChangesReader.h"

#include <cstdint>
#include <vector>

namespace telvora::temporal {

// The changes that may have triggered a problem first observed at `firstObservedMs`: qualifying
// kinds with a parseable time, from the first observation back to seven days before it (both
// ends included), best confidence first (ties keep list order), at most three.
std::vector<model::TriggerCandidate>
triggerCandidates(const model::Problem& problem, std::int64_t firstObservedMs,
                  const std::vector<signals::RecentChange>& changes);

} // namespace telvora::temporal

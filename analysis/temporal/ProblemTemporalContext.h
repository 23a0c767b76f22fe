#pragma once

#include "model/Problem.h"
#include "signals/RecentChangesReader.h"

#include <vector>

namespace telvora::temporal {

// Dates a problem from the evidence of its root cause and related diagnoses and relates it to
// the recent changes before its first observation. Closeness in time is reported, never proof.
model::TemporalCorrelation
correlateWithRecentChanges(const model::Problem& problem,
                           const std::vector<signals::RecentChange>& changes);

} // namespace telvora::temporal

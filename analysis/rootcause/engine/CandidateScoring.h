#pragma once

#include "rootcause/engine/GraphIndex.h"
#include "rootcause/engine/RootCauseEngine.h"

#include <vector>

namespace telvora::rootcause {

// Every node scored as a possible root cause, best first: score, then the number of
// diagnoses it explains, then id.
std::vector<RootCauseCandidate> scoreCandidates(const RootCauseGraph& graph,
                                                const GraphIndex& index,
                                                const ScoringWeights& weights);

// Candidates that reach `minimumRootScore`, explain something and have no causal edge of
// at least `minimumEdgeConfidence` pointing at them, in candidate order.
std::vector<const RootCauseCandidate*>
selectRoots(const std::vector<RootCauseCandidate>& candidates, const RootCauseGraph& graph,
            const GraphIndex& index, const RootCauseOptions& options);

} // namespace telvora::rootcause

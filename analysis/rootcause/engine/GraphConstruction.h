#pragma once

#include "model/AnalysisResult.h"
#include "rootcause/RootCauseRule.h"
#include "rootcause/engine/RootCauseEngine.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace telvora::rootcause {

struct GraphConstruction {
    RootCauseGraph graph;
    std::vector<model::RootCauseRuleError> ruleErrors;
    std::size_t evaluatedRuleCount = 0;
    std::size_t matchedRuleCount = 0;
};

// The graph over `nodes` (already in collated order of id) with the edges the rules find
// between every ordered pair that passes their filters. The rules see `context` with the nodes
// as its diagnoses. Throws AnalysisError on a blank or repeated node id; a rule failing on a
// pair becomes a rule error.
GraphConstruction buildRootCauseGraph(std::vector<model::Diagnosis> nodes,
                                      std::span<const RootCauseRule> rules,
                                      RootCauseRuleContext context, std::int64_t referenceTimeMs);

// Adds the duplicate-of edges whose two ends are nodes, and orders the edges again.
void addDuplicateEdges(RootCauseGraph& graph, std::vector<RootCauseEdge> duplicateEdges);

} // namespace telvora::rootcause

#pragma once

#include "rootcause/engine/GraphIndex.h"
#include "rootcause/engine/RootCauseEngine.h"

#include <cstddef>
#include <vector>

namespace telvora::rootcause {

struct ReachedDiagnosis {
    std::size_t node = 0;
    std::vector<std::size_t> path; // edge positions, from the root
    double confidence = 0;
};

// Path confidence: the weakest edge less 3 per edge after the first, within 0..100, two
// decimals; 0 for no edge.
double pathConfidence(const std::vector<std::size_t>& path, const RootCauseGraph& graph);

// The edges a traversal may follow from each node, in the order it tries them (rule priority,
// confidence, edge id).
std::vector<std::vector<std::size_t>> traversableEdges(const RootCauseGraph& graph,
                                                       const GraphIndex& index,
                                                       const RootCauseOptions& options);

// Every diagnosis reachable from `root` with its best path, in collated order of id.
std::vector<ReachedDiagnosis> traverseFrom(std::size_t root, const RootCauseGraph& graph,
                                           const GraphIndex& index,
                                           const std::vector<std::vector<std::size_t>>& traversable,
                                           const RootCauseOptions& options);

} // namespace telvora::rootcause

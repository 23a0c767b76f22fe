#pragma once

#include "rootcause/engine/RootCauseEngine.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace telvora::rootcause {

// Positions of nodes by id and of each node's edges, in edge order, built once per graph.
struct GraphIndex {
    std::unordered_map<std::string, std::size_t> nodeOf;
    std::vector<std::size_t> edgeSource;
    std::vector<std::size_t> edgeTarget;
    std::vector<std::vector<std::size_t>> outgoing;
    std::vector<std::vector<std::size_t>> incoming;
};

GraphIndex indexGraph(const RootCauseGraph& graph);

} // namespace telvora::rootcause

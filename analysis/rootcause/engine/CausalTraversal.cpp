/*
 * Finds the best path from a root to each node it can reach. traversableEdges filters and orders
 * the outgoing edges of the whole graph, and its result is passed to traverseFrom for a given
 * root. The search works through a queue from short paths to longer ones and queues a node again
 * whenever a better path to it turns up. Paths are lists of positions in graph.edges, so the edges
 * must not be reordered between these calls or while a path is in use.
 */
#include "rootcause/engine/CausalTraversal.h"

#include "rootcause/SortableNumber.h"
#include "rootcause/engine/RelationshipKinds.h"
#include "text/Collation.h"
#include "text/Rounding.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace telvora::rootcause {

namespace {

struct BestPath {
    std::vector<std::size_t> path;
    double confidence = 0;
};

// Used only to break ties, where it makes the choice depend on edge ids and not on the order of
// discovery.
std::string joinedEdgeIds(const std::vector<std::size_t>& path, const RootCauseGraph& graph) {
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) joined += "::";
        joined += graph.edges[path[i]].id;
    }
    return joined;
}

// Higher confidence, then fewer edges, then the edge ids joined with "::" in collated order.
bool betterPath(const BestPath& candidate, const BestPath& current, const RootCauseGraph& graph) {
    // Both values were rounded to two decimals by pathConfidence, so nearly equal paths tie here
    // and the shorter one wins.
    if (candidate.confidence != current.confidence)
        return candidate.confidence > current.confidence;
    if (candidate.path.size() != current.path.size())
        return candidate.path.size() < current.path.size();
    return text::collatedLess(joinedEdgeIds(candidate.path, graph),
                              joinedEdgeIds(current.path, graph));
}

// Checks both ends of each edge. An empty path contains no node, not even the root, so the caller
// tests for the root separately.
bool onPath(std::size_t node, const std::vector<std::size_t>& path, const GraphIndex& index) {
    for (const std::size_t e : path)
        if (index.edgeSource[e] == node || index.edgeTarget[e] == node) return true;
    return false;
}

} // namespace

double pathConfidence(const std::vector<std::size_t>& path, const RootCauseGraph& graph) {
    if (path.empty()) return 0;
    double weakest = graph.edges[path.front()].confidence;
    for (const std::size_t e : path)
        weakest = std::min(weakest, graph.edges[e].confidence);
    const double length = static_cast<double>(path.size());
    // Edges of 90, 80 and 85 give 80 - 3 * 2 = 74. A long path of weak edges stops at 0 and does
    // not go negative.
    return text::roundHalfUp(text::clampPercent(weakest - 3 * (length - 1)), 2);
}

std::vector<std::vector<std::size_t>> traversableEdges(const RootCauseGraph& graph,
                                                       const GraphIndex& index,
                                                       const RootCauseOptions& options) {
    std::vector<std::vector<std::size_t>> traversable(graph.nodes.size());
    for (std::size_t node = 0; node < graph.nodes.size(); ++node) {
        for (const std::size_t e : index.outgoing[node]) {
            const RootCauseEdge& edge = graph.edges[e];
            const bool followed =
                isCausalRelationship(edge.relationship) ||
                (options.includeCorrelatedDiagnoses && edge.relationship == "correlated_with");
            // The minimum is tested on each edge, not on the path. With a minimum of 60, two edges
            // at 60 are both followed although their path has confidence 57.
            if (followed && edge.confidence >= options.minimumEdgeConfidence)
                traversable[node].push_back(e);
        }
        std::stable_sort(traversable[node].begin(), traversable[node].end(),
                         [&graph](std::size_t x, std::size_t y) {
                             const RootCauseEdge& a = graph.edges[x];
                             const RootCauseEdge& b = graph.edges[y];
                             if (sortableNumber(a.rulePriority) != sortableNumber(b.rulePriority))
                                 return sortableNumber(a.rulePriority) >
                                        sortableNumber(b.rulePriority);
                             if (a.confidence != b.confidence) return a.confidence > b.confidence;
                             return text::collatedLess(a.id, b.id);
                         });
    }
    return traversable;
}

std::vector<ReachedDiagnosis> traverseFrom(std::size_t root, const RootCauseGraph& graph,
                                           const GraphIndex& index,
                                           const std::vector<std::vector<std::size_t>>& traversable,
                                           const RootCauseOptions& options) {
    struct Entry {
        std::size_t node;
        std::vector<std::size_t> path;
    };
    // Holds the best path found so far for each node. The root's own slot stays empty, so the root
    // is not among the results.
    std::vector<std::optional<BestPath>> best(graph.nodes.size());
    std::deque<Entry> queue;
    queue.push_back({root, {}});
    while (!queue.empty()) {
        Entry entry = std::move(queue.front());
        queue.pop_front();
        // An entry at the depth limit is not extended, but its node was recorded when it was
        // queued. A limit of 2 therefore reaches nodes two edges away, and a limit of 0 reaches
        // none.
        if (static_cast<double>(entry.path.size()) >= options.maximumTraversalDepth) continue;
        for (const std::size_t e : traversable[entry.node]) {
            const std::size_t target = index.edgeTarget[e];
            // Refusing nodes already on the path keeps every path free of cycles, so the search
            // ends even with a very high depth limit.
            if (target == root || onPath(target, entry.path, index)) continue;
            BestPath next{entry.path, 0};
            next.path.push_back(e);
            next.confidence = pathConfidence(next.path, graph);
            // A node is not closed on its first visit. If a direct edge reaches it at 60 and a
            // detour of two edges at 90 follows, the detour's 87 replaces the 60 and the node is
            // queued again, so that its successors are tried with the better path.
            if (best[target] && !betterPath(next, *best[target], graph)) continue;
            // The path is copied into the queue before next is moved from. Swapping these two
            // statements would queue an emptied path.
            queue.push_back({target, next.path});
            best[target] = std::move(next);
        }
    }

    std::vector<ReachedDiagnosis> reached;
    for (std::size_t node = 0; node < best.size(); ++node)
        if (best[node]) reached.push_back({node, best[node]->path, best[node]->confidence});
    // Nodes are already in collated order of id.
    return reached;
}

} // namespace telvora::rootcause

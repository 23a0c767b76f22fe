/*
 * Translates the ids at both ends of each edge into positions in the graph's vectors, so later
 * steps can follow edges by number. The positions hold only while the graph's nodes and edges stay
 * in place.
 */
#include "rootcause/engine/GraphIndex.h"

namespace telvora::rootcause {

GraphIndex indexGraph(const RootCauseGraph& graph) {
    GraphIndex index;
    for (std::size_t n = 0; n < graph.nodes.size(); ++n)
        index.nodeOf.emplace(graph.nodes[n].diagnosisId, n);
    index.outgoing.resize(graph.nodes.size());
    index.incoming.resize(graph.nodes.size());
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        // Throws std::out_of_range when an end is no node of the graph.
        const std::size_t source = index.nodeOf.at(graph.edges[e].sourceDiagnosisId);
        const std::size_t target = index.nodeOf.at(graph.edges[e].targetDiagnosisId);
        index.edgeSource.push_back(source);
        index.edgeTarget.push_back(target);
        index.outgoing[source].push_back(e);
        index.incoming[target].push_back(e);
    }
    return index;
}

} // namespace telvora::rootcause

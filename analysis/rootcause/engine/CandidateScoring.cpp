/*
 * Rates each graph node as a possible root cause: it gains for what it explains and for the
 * quality of its own diagnosis, and loses for being explained by others or being part of a
 * duplicate pair. scoreCandidates rates all nodes and sorts them, and selectRoots then filters
 * that list. Both read edges through the positions in the GraphIndex, so the index must belong to
 * the same graph with its edges in the same order.
 */
#include "rootcause/engine/CandidateScoring.h"

#include "rootcause/engine/RelationshipKinds.h"
#include "text/Collation.h"
#include "text/Rounding.h"
#include "text/TextCase.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace telvora::rootcause {

namespace {

// Turns a percentage into a factor, so 80 becomes 0.8 and scales a weight proportionally.
double conf(double value) {
    return text::clampPercent(value) / 100;
}

// From 0 to 4, one point for each of category, tags, remediation and evidence that is present and
// not empty.
int specificity(const model::Diagnosis& d) {
    return (d.category && !text::isBlank(*d.category) ? 1 : 0) +
           (d.tags && !d.tags->empty() ? 1 : 0) +
           (d.remediationId && !text::isBlank(*d.remediationId) ? 1 : 0) +
           (d.evidence && !d.evidence->empty() ? 1 : 0);
}

// How many distinct signal ids the diagnosis rests on, counted on views of its own texts.
std::size_t distinctSignalCount(const model::Diagnosis& d) {
    // A signal named both as related and in the evidence counts once: related s1 and s2 with
    // evidence s2 and s3 give 3. The ids are compared exactly as written.
    std::vector<std::string_view> ids(d.relatedSignalIds.begin(), d.relatedSignalIds.end());
    if (d.evidence)
        for (const auto& item : *d.evidence)
            ids.emplace_back(item.signalId);
    std::sort(ids.begin(), ids.end());
    return static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

RootCauseCandidate scoreNode(std::size_t node, const RootCauseGraph& graph, const GraphIndex& index,
                             const ScoringWeights& weights) {
    const model::Diagnosis& diagnosis = graph.nodes[node].diagnosis;
    RootCauseCandidate candidate;
    candidate.diagnosisId = diagnosis.id;
    ScoreBreakdown raw;

    std::vector<std::size_t> explainedNodes;
    for (const std::size_t e : index.outgoing[node]) {
        const RootCauseEdge& edge = graph.edges[e];
        if (!isCausalRelationship(edge.relationship)) continue;
        // Every causal edge adds its share: a relationship weight of 10 at confidence 80 adds 8.
        // Two edges to the same target both count here.
        raw.outgoingCausalWeight +=
            relationshipWeight(edge.relationship, weights) * conf(edge.confidence);
        candidate.outgoingCausalEdgeIds.push_back(edge.id);
        // Targets are collected without repeats so that several edges to one diagnosis earn its
        // severity only once.
        if (std::find(explainedNodes.begin(), explainedNodes.end(), index.edgeTarget[e]) ==
            explainedNodes.end())
            explainedNodes.push_back(index.edgeTarget[e]);
    }
    for (const std::size_t target : explainedNodes) {
        raw.explainedSeverityWeight +=
            severityWeight(graph.nodes[target].diagnosis.severity) * weights.severity;
        candidate.explainedDiagnosisIds.push_back(graph.nodes[target].diagnosisId);
    }

    const double signals = static_cast<double>(distinctSignalCount(diagnosis));
    // Three distinct signals earn the full evidence weight, and more add nothing. Two earn two
    // thirds of it.
    raw.evidenceQualityWeight = std::min(signals / 3, 1.0) * weights.evidence;
    raw.confidenceWeight = conf(diagnosis.confidence) * weights.confidence;
    // Three of the four details earn 0.75 of the specificity weight.
    raw.specificityWeight = std::min(specificity(diagnosis) / 4.0, 1.0) * weights.specificity;

    // The strongest incoming causal edge; among equals the first in edge order.
    const RootCauseEdge* strongestIncoming = nullptr;
    double strongestWeight = 0;
    for (const std::size_t e : index.incoming[node]) {
        const RootCauseEdge& edge = graph.edges[e];
        if (!isCausalRelationship(edge.relationship)) continue;
        candidate.incomingCausalEdgeIds.push_back(edge.id);
        const double weight =
            relationshipWeight(edge.relationship, weights) * conf(edge.confidence);
        // The strict comparison keeps the earlier edge on a tie. The null test lets the first
        // causal edge in even when its weight is 0.
        if (!strongestIncoming || weight > strongestWeight) {
            strongestIncoming = &edge;
            strongestWeight = weight;
        }
    }
    // Only one edge is penalized, however many point here. It is chosen by relationship weight
    // times confidence, but the penalty uses its confidence alone: 10 at 90 percent beats 5 at 100
    // percent, so the factor is 0.9.
    if (strongestIncoming)
        raw.incomingCausalPenalty =
            conf(strongestIncoming->confidence) * weights.incomingCausePenalty;

    const auto isDuplicateEdge = [&graph](std::size_t e) {
        return graph.edges[e].relationship == "duplicate_of";
    };
    // Either direction counts, so both the duplicate and its representative are penalized. The
    // penalty is applied once, whatever the number of such edges.
    if (std::any_of(index.outgoing[node].begin(), index.outgoing[node].end(), isDuplicateEdge) ||
        std::any_of(index.incoming[node].begin(), index.incoming[node].end(), isDuplicateEdge))
        raw.duplicationPenalty = weights.duplicatePenalty;

    // Rounding is applied to the sum of the unrounded parts, so the published breakdown may not
    // add up exactly: two parts of 0.004 each show as 0, yet together they give 0.01. Nothing
    // stops the penalties from taking the score below zero.
    candidate.score = text::roundHalfUp(raw.outgoingCausalWeight + raw.explainedSeverityWeight +
                                            raw.evidenceQualityWeight + raw.confidenceWeight +
                                            raw.specificityWeight - raw.incomingCausalPenalty -
                                            raw.duplicationPenalty,
                                        2);
    // The values are assigned by position, so this order must follow the fields of the breakdown.
    candidate.breakdown = {text::roundHalfUp(raw.outgoingCausalWeight, 2),
                           text::roundHalfUp(raw.explainedSeverityWeight, 2),
                           text::roundHalfUp(raw.evidenceQualityWeight, 2),
                           text::roundHalfUp(raw.confidenceWeight, 2),
                           text::roundHalfUp(raw.specificityWeight, 2),
                           text::roundHalfUp(raw.incomingCausalPenalty, 2),
                           text::roundHalfUp(raw.duplicationPenalty, 2)};
    // Sorting makes the id lists independent of the order in which the edges were visited.
    text::sortCodeUnits(candidate.explainedDiagnosisIds);
    text::sortCodeUnits(candidate.incomingCausalEdgeIds);
    text::sortCodeUnits(candidate.outgoingCausalEdgeIds);
    return candidate;
}

} // namespace

std::vector<RootCauseCandidate> scoreCandidates(const RootCauseGraph& graph,
                                                const GraphIndex& index,
                                                const ScoringWeights& weights) {
    std::vector<RootCauseCandidate> candidates;
    candidates.reserve(graph.nodes.size());
    for (std::size_t node = 0; node < graph.nodes.size(); ++node)
        candidates.push_back(scoreNode(node, graph, index, weights));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const RootCauseCandidate& a, const RootCauseCandidate& b) {
                         // Scores are already rounded to two decimals, so candidates closer than
                         // that can tie and go on to the next criterion.
                         if (a.score != b.score) return a.score > b.score;
                         if (a.explainedDiagnosisIds.size() != b.explainedDiagnosisIds.size())
                             return a.explainedDiagnosisIds.size() > b.explainedDiagnosisIds.size();
                         return text::collatedLess(a.diagnosisId, b.diagnosisId);
                     });
    return candidates;
}

std::vector<const RootCauseCandidate*>
selectRoots(const std::vector<RootCauseCandidate>& candidates, const RootCauseGraph& graph,
            const GraphIndex& index, const RootCauseOptions& options) {
    // The pointers refer into the candidates argument, which must outlive the result and stay
    // unmodified.
    std::vector<const RootCauseCandidate*> roots;
    for (const auto& candidate : candidates) {
        // A score equal to the minimum still qualifies.
        if (candidate.score < options.minimumRootScore || candidate.explainedDiagnosisIds.empty())
            continue;
        // Candidates were sorted by score, so their position no longer matches the node number and
        // the id must be looked up.
        const auto& incoming = index.incoming[index.nodeOf.at(candidate.diagnosisId)];
        // The limit applies to the edge's own confidence, without its relationship weight. With a
        // minimum of 60, an incoming causal edge at 60 rules the candidate out, while one at 59
        // only lowers its score through the penalty.
        const bool stronglyExplained =
            std::any_of(incoming.begin(), incoming.end(), [&](std::size_t e) {
                return isCausalRelationship(graph.edges[e].relationship) &&
                       graph.edges[e].confidence >= options.minimumEdgeConfidence;
            });
        if (!stronglyExplained) roots.push_back(&candidate);
    }
    return roots;
}

} // namespace telvora::rootcause

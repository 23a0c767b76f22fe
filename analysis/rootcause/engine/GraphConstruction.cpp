#include "rootcause/engine/GraphConstruction.h"

#include "pipeline/AnalysisError.h"
#include "rootcause/IdentifierSlug.h"
#include "rootcause/SortableNumber.h"
#include "rootcause/engine/RuleFilters.h"
#include "rootcause/engine/TemporalProximity.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/Rounding.h"
#include "text/TextCase.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_set>

namespace telvora::rootcause {

namespace {

class RuleMatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void checkNodeIds(const std::vector<model::Diagnosis>& nodes) {
    std::unordered_set<std::string> seen;
    for (const auto& node : nodes) {
        if (text::isBlank(node.id))
            throw pipeline::AnalysisError(
                "A diagnosis cannot be added to the root cause graph without an identifier.");
        if (!seen.insert(node.id).second)
            throw pipeline::AnalysisError(
                "Duplicate diagnosis identifier received by the root cause graph: " + node.id);
    }
}

std::vector<const RootCauseRule*> rulesInEvaluationOrder(const std::vector<RootCauseRule>& rules) {
    std::vector<const RootCauseRule*> ordered;
    for (const auto& rule : rules)
        ordered.push_back(&rule);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RootCauseRule* a, const RootCauseRule* b) {
                         if (sortableNumber(a->priority) != sortableNumber(b->priority))
                             return sortableNumber(a->priority) > sortableNumber(b->priority);
                         return text::collatedLess(a->id, b->id);
                     });
    return ordered;
}

void validateMatch(const RootCauseRule& rule, const RelationshipMatch& match) {
    if (!std::isfinite(match.confidence) || match.confidence < 0 || match.confidence > 100)
        throw RuleMatchError(
            "Rule " + rule.id +
            " returned an invalid confidence. Expected a value between 0 and 100.");
    if (text::isBlank(match.explanation))
        throw RuleMatchError("Rule " + rule.id + " returned an empty explanation.");
    if (match.relationship == "duplicate_of")
        throw RuleMatchError("Rule " + rule.id +
                             " returned duplicate_of. Duplicate relationships must be created by "
                             "the deduplication engine.");
}

RootCauseEdge makeEdge(const RootCauseRule& rule, const model::Diagnosis& source,
                       const model::Diagnosis& target, RelationshipMatch match) {
    RootCauseEdge edge;
    edge.id = "edge." + identifierSlug(source.id) + "." + identifierSlug(match.relationship) + "." +
              identifierSlug(target.id) + "." + identifierSlug(rule.id);
    edge.sourceDiagnosisId = source.id;
    edge.targetDiagnosisId = target.id;
    edge.relationship = std::move(match.relationship);
    edge.confidence = match.confidence;
    edge.ruleId = rule.id;
    edge.rulePriority = rule.priority;
    edge.explanation = std::string(text::trimText(match.explanation));
    if (match.evidenceIds) {
        edge.evidenceIds = text::distinctValues(*match.evidenceIds);
        text::sortCodeUnits(edge.evidenceIds);
    }
    return edge;
}

// Higher rule priority, then higher confidence, then rule id first in collated order.
bool betterEdge(const RootCauseEdge& a, const RootCauseEdge& b) {
    if (sortableNumber(a.rulePriority) != sortableNumber(b.rulePriority))
        return sortableNumber(a.rulePriority) > sortableNumber(b.rulePriority);
    if (a.confidence != b.confidence) return a.confidence > b.confidence;
    return text::collatedLess(a.ruleId, b.ruleId);
}

// One edge per source, target and relationship, in the order they were first made.
std::vector<RootCauseEdge> withoutRepeatedRelationships(std::vector<RootCauseEdge> edges) {
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> keptAt;
    std::vector<RootCauseEdge> kept;
    for (auto& edge : edges) {
        auto key =
            std::make_tuple(edge.sourceDiagnosisId, edge.targetDiagnosisId, edge.relationship);
        const auto found = keptAt.find(key);
        if (found == keptAt.end()) {
            keptAt.emplace(std::move(key), kept.size());
            kept.push_back(std::move(edge));
        } else if (betterEdge(edge, kept[found->second])) {
            kept[found->second] = std::move(edge);
        }
    }
    return kept;
}

template <typename LastKey> void sortEdges(std::vector<RootCauseEdge>& edges, LastKey lastKey) {
    std::stable_sort(
        edges.begin(), edges.end(), [&lastKey](const RootCauseEdge& a, const RootCauseEdge& b) {
            if (int c = text::compareCollated(a.sourceDiagnosisId, b.sourceDiagnosisId))
                return c < 0;
            if (int c = text::compareCollated(a.targetDiagnosisId, b.targetDiagnosisId))
                return c < 0;
            if (int c = text::compareCollated(a.relationship, b.relationship)) return c < 0;
            return text::collatedLess(lastKey(a), lastKey(b));
        });
}

} // namespace

GraphConstruction buildRootCauseGraph(const std::vector<model::Diagnosis>& nodes,
                                      const std::vector<RootCauseRule>& rules,
                                      const RootCauseRuleContext& context,
                                      std::int64_t referenceTimeMs) {
    checkNodeIds(nodes);
    GraphConstruction result;
    for (const auto& node : nodes)
        result.graph.nodes.push_back({node.id, node});

    std::vector<std::optional<std::int64_t>> newest;
    newest.reserve(nodes.size());
    for (const auto& node : nodes)
        newest.push_back(newestEvidenceTime(node));

    std::vector<RootCauseEdge> edges;
    for (const RootCauseRule* rule : rulesInEvaluationOrder(rules)) {
        std::vector<bool> targetPasses(nodes.size());
        for (std::size_t t = 0; t < nodes.size(); ++t)
            targetPasses[t] = passesTargetFilters(*rule, nodes[t]);
        for (std::size_t s = 0; s < nodes.size(); ++s) {
            if (!passesSourceFilters(*rule, nodes[s])) continue;
            for (std::size_t t = 0; t < nodes.size(); ++t) {
                if (!targetPasses[t] || nodes[t].id == nodes[s].id) continue;
                ++result.evaluatedRuleCount;
                try {
                    auto match = rule->match(nodes[s], nodes[t], context);
                    if (!match) continue;
                    validateMatch(*rule, *match);
                    ++result.matchedRuleCount;
                    const double factor =
                        temporalProximityFactor(newest[s], newest[t], referenceTimeMs);
                    if (factor < 1) {
                        match->confidence =
                            std::max(text::roundHalfUp(match->confidence * factor), 0.0);
                        match->explanation += " Telvora reduced relationship confidence because "
                                              "the supporting observations are not temporally "
                                              "close.";
                    }
                    edges.push_back(makeEdge(*rule, nodes[s], nodes[t], std::move(*match)));
                } catch (const std::exception& error) {
                    result.ruleErrors.push_back({rule->id, nodes[s].id, nodes[t].id, error.what()});
                }
            }
        }
    }

    result.graph.edges = withoutRepeatedRelationships(std::move(edges));
    sortEdges(result.graph.edges,
              [](const RootCauseEdge& e) -> const std::string& { return e.ruleId; });
    std::stable_sort(result.ruleErrors.begin(), result.ruleErrors.end(),
                     [](const model::RootCauseRuleError& a, const model::RootCauseRuleError& b) {
                         if (int c = text::compareCollated(a.ruleId, b.ruleId)) return c < 0;
                         if (int c =
                                 text::compareCollated(a.sourceDiagnosisId, b.sourceDiagnosisId))
                             return c < 0;
                         return text::collatedLess(a.targetDiagnosisId, b.targetDiagnosisId);
                     });
    return result;
}

void addDuplicateEdges(RootCauseGraph& graph, const std::vector<RootCauseEdge>& duplicateEdges) {
    std::unordered_set<std::string> nodeIds;
    for (const auto& node : graph.nodes)
        nodeIds.insert(node.diagnosisId);
    for (const auto& edge : duplicateEdges)
        if (nodeIds.count(edge.sourceDiagnosisId) && nodeIds.count(edge.targetDiagnosisId))
            graph.edges.push_back(edge);
    sortEdges(graph.edges, [](const RootCauseEdge& e) -> const std::string& { return e.id; });
}

} // namespace telvora::rootcause

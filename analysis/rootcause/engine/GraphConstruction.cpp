/*
 * Builds the root cause graph by running each rule on the ordered pairs of diagnoses that pass its
 * filters and turning the matches into edges. Repeated relationships are then reduced to their
 * best edge, and edges and errors are sorted so the output order is stable. A bad diagnosis id
 * aborts the build, while a failing rule is only recorded for the pair it failed on.
 * addDuplicateEdges can later add the deduplication edges to a finished graph, which sorts the
 * edges anew and so invalidates positions taken before.
 */
#include "rootcause/engine/GraphConstruction.h"

#include "pipeline/AnalysisError.h"
#include "rootcause/IdentifierSlug.h"
#include "rootcause/SortableNumber.h"
#include "rootcause/engine/RuleFilters.h"
#include "rootcause/engine/TemporalProximity.h"
#include "text/CollatedRanks.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/Rounding.h"
#include "text/TextCase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace telvora::rootcause {

namespace {

// Thrown for an unusable match. It derives from std::exception through runtime_error, so the
// handler in the pair loop records it like an exception from the rule itself.
class RuleMatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Edges refer to their ends by id, so blank or repeated ids would make them ambiguous. Ids are
// compared exactly, and the set views the strings in the nodes, which stay put during the check.
void checkNodeIds(const std::vector<model::Diagnosis>& nodes) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(nodes.size());
    for (const auto& node : nodes) {
        if (text::isBlank(node.id))
            throw pipeline::AnalysisError(
                "A diagnosis cannot be added to the root cause graph without an identifier.");
        if (!seen.insert(node.id).second)
            throw pipeline::AnalysisError(
                "Duplicate diagnosis identifier received by the root cause graph: " + node.id);
    }
}

// Returns pointers into the caller's rules, which must outlive them. The order also decides which
// edge is made first, and that one is kept when two edges for a relationship tie completely.
std::vector<const RootCauseRule*> rulesInEvaluationOrder(std::span<const RootCauseRule> rules) {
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
    // The finite test is needed because NaN would pass both range comparisons. The bounds 0 and
    // 100 are themselves accepted.
    if (!std::isfinite(match.confidence) || match.confidence < 0 || match.confidence > 100)
        throw RuleMatchError(
            "Rule " + rule.id +
            " returned an invalid confidence. Expected a value between 0 and 100.");
    if (text::isBlank(match.explanation))
        throw RuleMatchError("Rule " + rule.id + " returned an empty explanation.");
    // Such edges come in only through addDuplicateEdges, since scoring penalizes both their ends.
    if (match.relationship == "duplicate_of")
        throw RuleMatchError("Rule " + rule.id +
                             " returned duplicate_of. Duplicate relationships must be created by "
                             "the deduplication engine.");
}

RootCauseEdge makeEdge(const RootCauseRule& rule, const model::Diagnosis& source,
                       const model::Diagnosis& target, RelationshipMatch match) {
    RootCauseEdge edge;
    // The rule is part of the id, so two rules that find the same relationship between the same
    // diagnoses start with separate edges.
    edge.id = "edge." + identifierSlug(source.id) + "." + identifierSlug(match.relationship) + "." +
              identifierSlug(target.id) + "." + identifierSlug(rule.id);
    edge.sourceDiagnosisId = source.id;
    edge.targetDiagnosisId = target.id;
    edge.relationship = std::move(match.relationship);
    edge.confidence = match.confidence;
    edge.ruleId = rule.id;
    edge.rulePriority = rule.priority;
    edge.explanation = std::string(text::trimText(match.explanation));
    // A match without evidence ids gives an edge with an empty list. Otherwise repeats are dropped
    // and the rest sorted, so the rule's own order is not kept.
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

// Direction matters: A to B and B to A are different keys. The views own nothing and depend on the
// edge strings staying in place.
struct RelationshipKey {
    std::string_view source, target, relationship;
    bool operator==(const RelationshipKey&) const = default;
};

struct RelationshipKeyHash {
    std::size_t operator()(const RelationshipKey& key) const {
        const std::hash<std::string_view> hash;
        std::size_t h = hash(key.source);
        // Multiplying between the parts makes the hash depend on their order, so swapping source
        // and target normally gives another value.
        h = h * 31 + hash(key.target);
        return h * 31 + hash(key.relationship);
    }
};

// One edge per source, target and relationship, in the order they were first made. The keys
// view the input edges, which stay in place until the kept ones are moved out at the end.
std::vector<RootCauseEdge> withoutRepeatedRelationships(std::vector<RootCauseEdge> edges) {
    std::unordered_map<RelationshipKey, std::size_t, RelationshipKeyHash> keptAt;
    std::vector<std::size_t> keptIndex;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto& edge = edges[i];
        const RelationshipKey key{edge.sourceDiagnosisId, edge.targetDiagnosisId,
                                  edge.relationship};
        // The map stores a slot in keptIndex, not an edge position, so a better edge can take over
        // the slot without losing its place. If edges 0 and 2 share a key and 2 is better,
        // keptIndex goes from 0, 1 to 2, 1, and the relationship still comes first.
        const auto [found, added] = keptAt.emplace(key, keptIndex.size());
        if (added)
            keptIndex.push_back(i);
        else if (betterEdge(edge, edges[keptIndex[found->second]]))
            keptIndex[found->second] = i;
    }
    std::vector<RootCauseEdge> kept;
    kept.reserve(keptIndex.size());
    // Moving is delayed until all lookups are done, because it may empty the strings that the map
    // keys view.
    for (const std::size_t i : keptIndex)
        kept.push_back(std::move(edges[i]));
    return kept;
}

// By source, target, relationship, then the last key, all collated; stable. The first three
// keys come from a few node ids and relationships, so they are ranked once; the last key only
// breaks the rare ties.
template <typename LastKey> void sortEdges(std::vector<RootCauseEdge>& edges, LastKey lastKey) {
    // Every source, target and relationship goes into one list, so each text looked up below has a
    // rank.
    std::vector<std::string_view> texts;
    texts.reserve(edges.size() * 3);
    for (const auto& edge : edges) {
        texts.push_back(edge.sourceDiagnosisId);
        texts.push_back(edge.targetDiagnosisId);
        texts.push_back(edge.relationship);
    }
    const text::CollatedRanks rank(texts);
    struct Keyed {
        std::array<std::size_t, 3> key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
        keyed.push_back({{rank(edges[i].sourceDiagnosisId), rank(edges[i].targetDiagnosisId),
                          rank(edges[i].relationship)},
                         i});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        // The last key is read from the edges themselves, so they may be moved into their new
        // order only after the sort has finished.
        return text::collatedLess(lastKey(edges[a.index]), lastKey(edges[b.index]));
    });
    std::vector<RootCauseEdge> sorted;
    sorted.reserve(edges.size());
    for (const auto& entry : keyed)
        sorted.push_back(std::move(edges[entry.index]));
    edges = std::move(sorted);
}

} // namespace

GraphConstruction buildRootCauseGraph(std::vector<model::Diagnosis> nodes,
                                      std::span<const RootCauseRule> rules,
                                      RootCauseRuleContext context, std::int64_t referenceTimeMs) {
    checkNodeIds(nodes);
    // The context is this function's own copy, so the caller's is not changed. It points at the
    // local nodes vector, which must not be resized or moved from until the last rule has run.
    context.diagnoses = &nodes;
    GraphConstruction result;

    // Computed once per node, since each node can take part in many pairs. Positions match those
    // of the nodes.
    std::vector<std::optional<std::int64_t>> newest;
    newest.reserve(nodes.size());
    for (const auto& node : nodes)
        newest.push_back(newestEvidenceTime(node));

    // Lower-cased once per graph rather than once per rule and pair.
    std::vector<FilterLabels> labels;
    labels.reserve(nodes.size());
    for (const auto& node : nodes)
        labels.push_back(filterLabelsOf(node));

    std::vector<RootCauseEdge> edges;
    // Reused from rule to rule. Each pass overwrites every entry before it is read.
    std::vector<bool> sourcePasses(nodes.size());
    std::vector<bool> targetPasses(nodes.size());
    for (const RootCauseRule* rule : rulesInEvaluationOrder(rules)) {
        // Most rules find no source among a scan's findings; their targets are not looked at.
        const EndFilters sourceFilters = sourceFiltersOf(*rule);
        bool anySource = false;
        for (std::size_t s = 0; s < nodes.size(); ++s) {
            sourcePasses[s] = passesFilters(sourceFilters, labels[s]);
            anySource = anySource || sourcePasses[s];
        }
        // A rule skipped here adds nothing to evaluatedRuleCount.
        if (!anySource) continue;
        const EndFilters targetFilters = targetFiltersOf(*rule);
        for (std::size_t t = 0; t < nodes.size(); ++t)
            targetPasses[t] = passesFilters(targetFilters, labels[t]);
        for (std::size_t s = 0; s < nodes.size(); ++s) {
            if (!sourcePasses[s]) continue;
            for (std::size_t t = 0; t < nodes.size(); ++t) {
                // A diagnosis is not tested as its own cause, even when it passes both filters.
                // Other pairs are tried in both directions if the filters allow it.
                if (!targetPasses[t] || nodes[t].id == nodes[s].id) continue;
                // Counts pairs handed to a rule, not rules. A rule with 2 sources and 3 targets,
                // one node being in both groups, adds 5.
                ++result.evaluatedRuleCount;
                // The try block covers a single pair, so an exception costs only that pair and the
                // rule goes on with the next one.
                try {
                    auto match = rule->match(nodes[s], nodes[t], context);
                    if (!match) continue;
                    validateMatch(*rule, *match);
                    // Counted after validation, so a rejected match appears as evaluated and as an
                    // error, but not as matched.
                    ++result.matchedRuleCount;
                    const double factor =
                        temporalProximityFactor(newest[s], newest[t], referenceTimeMs);
                    // Only a factor below 1 changes the match: confidence 80 with factor 0.5
                    // becomes 40, and the explanation says why. This follows validation, so the
                    // limits apply to what the rule returned, and precedes makeEdge, which copies
                    // both values into the edge.
                    if (factor < 1) {
                        match->confidence =
                            std::max(text::roundHalfUp(match->confidence * factor), 0.0);
                        match->explanation += " Telvora reduced relationship confidence because "
                                              "the supporting observations are not temporally "
                                              "close.";
                    }
                    edges.push_back(makeEdge(*rule, nodes[s], nodes[t], std::move(*match)));
                } catch (const std::exception& error) {
                    // The ids are copied into the record, so it stays valid after the nodes are
                    // moved into the graph.
                    result.ruleErrors.push_back({rule->id, nodes[s].id, nodes[t].id, error.what()});
                }
            }
        }
    }

    // The rules are done with the nodes, so the graph takes them over.
    result.graph.nodes.reserve(nodes.size());
    for (auto& node : nodes) {
        // The id is copied first because the node is moved from in the next statement.
        std::string id = node.id;
        result.graph.nodes.push_back({std::move(id), std::move(node)});
    }

    result.graph.edges = withoutRepeatedRelationships(std::move(edges));
    sortEdges(result.graph.edges,
              [](const RootCauseEdge& e) -> const std::string& { return e.ruleId; });
    std::stable_sort(result.ruleErrors.begin(), result.ruleErrors.end(),
                     [](const model::RootCauseRuleError& a, const model::RootCauseRuleError& b) {
                         // A result of zero means the texts are equal in collation, and the next
                         // key decides.
                         if (int c = text::compareCollated(a.ruleId, b.ruleId)) return c < 0;
                         if (int c =
                                 text::compareCollated(a.sourceDiagnosisId, b.sourceDiagnosisId))
                             return c < 0;
                         return text::collatedLess(a.targetDiagnosisId, b.targetDiagnosisId);
                     });
    return result;
}

void addDuplicateEdges(RootCauseGraph& graph, std::vector<RootCauseEdge> duplicateEdges) {
    // The views refer to ids stored in the graph's nodes. Only the edge list grows below, so they
    // remain valid.
    std::unordered_set<std::string_view> nodeIds;
    nodeIds.reserve(graph.nodes.size());
    for (const auto& node : graph.nodes)
        nodeIds.insert(node.diagnosisId);
    // An edge with either end outside the graph is dropped without an error, so each edge added
    // here has both its nodes.
    for (auto& edge : duplicateEdges)
        if (nodeIds.count(edge.sourceDiagnosisId) && nodeIds.count(edge.targetDiagnosisId))
            graph.edges.push_back(std::move(edge));
    // All edges are sorted again, not just the new ones, with the edge id as last key in place of
    // the rule id. A GraphIndex holds edge positions and so has to be built after this call.
    sortEdges(graph.edges, [](const RootCauseEdge& e) -> const std::string& { return e.id; });
}

} // namespace telvora::rootcause

/*
 * Runs the whole analysis of one scan, from raw diagnoses to sorted problems and run figures.
 * Diagnoses are filtered and sorted, duplicates are grouped, and one representative per group
 * becomes a graph node. Rules and duplicate groups supply the edges; the finished graph is
 * indexed, its candidates are scored, and each selected root is traversed to build one problem.
 * Nodes that no problem took are returned separately. The order of the steps matters, because the
 * index, the edge selection and the grouped flags all refer to nodes and edges by position.
 */
#include "rootcause/engine/RootCauseEngine.h"

#include "pipeline/AnalysisError.h"
#include "rootcause/SortableNumber.h"
#include "rootcause/dedup/Deduplication.h"
#include "rootcause/engine/CandidateScoring.h"
#include "rootcause/engine/CausalTraversal.h"
#include "rootcause/engine/GraphConstruction.h"
#include "rootcause/engine/GraphIndex.h"
#include "rootcause/engine/ProblemBuilding.h"
#include "text/Collation.h"
#include "text/IsoDate.h"
#include "text/Rounding.h"
#include "text/Severity.h"
#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

// Borrowed from the input, which outlives the run: only the graph's nodes are copied.
std::vector<const model::Diagnosis*> filteredDiagnoses(std::span<const model::Diagnosis> diagnoses,
                                                       bool includeHealthy) {
    std::vector<const model::Diagnosis*> kept;
    kept.reserve(diagnoses.size());
    // Either mark is enough to drop a diagnosis: one with status "healthy" is left out whatever
    // its severity, and so is one with severity "none" whatever its status.
    for (const auto& d : diagnoses)
        if (includeHealthy || (d.status != "healthy" && d.severity != "none")) kept.push_back(&d);
    // The graph expects its nodes in collated order of id, and the duplicate groups refer to
    // positions in this sorted list.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const model::Diagnosis* a, const model::Diagnosis* b) {
                         return text::collatedLess(a->id, b->id);
                     });
    return kept;
}

// A scan date that does not parse counts as absent, rather than making every gap unknown.
std::int64_t referenceTime(const std::optional<std::string>& scanDate, std::int64_t nowEpochMs) {
    if (scanDate)
        if (auto parsed = text::evidenceDate(*scanDate)) return *parsed;
    return nowEpochMs;
}

// The nodes no problem took, by severity, confidence (higher first), then id; copied once, in
// that order.
std::vector<model::Diagnosis> ungroupedDiagnoses(const RootCauseGraph& graph,
                                                 const std::vector<bool>& grouped) {
    std::vector<const model::Diagnosis*> ungrouped;
    for (std::size_t node = 0; node < graph.nodes.size(); ++node)
        if (!grouped[node]) ungrouped.push_back(&graph.nodes[node].diagnosis);
    // Works on pointers into the graph, so the graph must stay unchanged until the copies below
    // are made.
    std::stable_sort(ungrouped.begin(), ungrouped.end(),
                     [](const model::Diagnosis* a, const model::Diagnosis* b) {
                         const int rankA = text::severityRank(a->severity);
                         const int rankB = text::severityRank(b->severity);
                         if (rankA != rankB) return rankA > rankB;
                         if (sortableNumber(a->confidence) != sortableNumber(b->confidence))
                             return sortableNumber(a->confidence) > sortableNumber(b->confidence);
                         return text::collatedLess(a->id, b->id);
                     });
    std::vector<model::Diagnosis> out;
    out.reserve(ungrouped.size());
    for (const model::Diagnosis* d : ungrouped)
        out.push_back(*d);
    return out;
}

} // namespace

RootCauseOutput runRootCauseEngine(const RootCauseInput& input, std::int64_t nowEpochMs,
                                   const pipeline::AnalysisClock& clock) {
    if (text::isBlank(input.scanId))
        throw pipeline::AnalysisError("Root Cause Engine requires a scanId.");
    // Read before the options are resolved, so the reported time covers nearly the whole run.
    const double startedMs = clock.monotonicMs();
    // Throws on invalid options before any diagnosis is looked at.
    const RootCauseOptions options = resolveRootCauseOptions(input.options);

    const auto filtered = filteredDiagnoses(input.diagnoses, options.includeHealthyDiagnoses);
    DuplicateGrouping deduplicated = groupDuplicateDiagnoses(filtered);
    std::vector<model::Diagnosis> nodes;
    nodes.reserve(deduplicated.groups.size());
    // A representative is an index into the filtered list. The other members of a group get no
    // node of their own, so from here on they take no part in rules, scores or problems.
    for (const auto& group : deduplicated.groups)
        nodes.push_back(*filtered[group.representative]);

    GraphConstruction construction = buildRootCauseGraph(
        std::move(nodes), input.rules, {input.scanId, input.computerName, input.scanDate, nullptr},
        referenceTime(input.scanDate, nowEpochMs));
    RootCauseOutput output;
    output.graph = std::move(construction.graph);
    output.ruleErrors = std::move(construction.ruleErrors);
    // Has to come before indexGraph: it adds edges and orders them again, which would leave an
    // index built earlier pointing at the wrong edges.
    addDuplicateEdges(output.graph, std::move(deduplicated.duplicateEdges));

    const GraphIndex index = indexGraph(output.graph);
    output.candidates = scoreCandidates(output.graph, index, options.scoringWeights);
    const auto traversable = traversableEdges(output.graph, index, options);

    // One flag per node position, used only to find what is left over. The flags are not given to
    // the traversal, so a diagnosis reached from two roots can appear in both problems.
    std::vector<bool> grouped(output.graph.nodes.size(), false);
    // The roots are pointers to candidates, so output.candidates must not be changed while this
    // loop runs.
    for (const RootCauseCandidate* root :
         selectRoots(output.candidates, output.graph, index, options)) {
        const std::size_t rootNode = index.nodeOf.at(root->diagnosisId);
        const auto reached = traverseFrom(rootNode, output.graph, index, traversable, options);
        // The root is marked even when nothing was reached from it; it then forms a problem by
        // itself and must not be listed as ungrouped as well.
        grouped[rootNode] = true;
        for (const auto& r : reached)
            grouped[r.node] = true;
        output.problems.push_back(buildProblem(*root, output.graph.nodes[rootNode].diagnosis,
                                               relatedDiagnoses(reached, output.graph), reached,
                                               output.graph));
    }
    sortProblems(output.problems);

    output.ungroupedDiagnoses = ungroupedDiagnoses(output.graph, grouped);

    model::RootCauseMetadata& m = output.metadata;
    m.scanId = input.scanId;
    // Counted after the health filter, not on the raw input. With 10 diagnoses, 2 of them filtered
    // out and 2 of the rest sharing a group, this is 8 and the deduplicated count is 7.
    m.diagnosisCount = static_cast<double>(filtered.size());
    m.deduplicatedDiagnosisCount = static_cast<double>(deduplicated.groups.size());
    m.problemCount = static_cast<double>(output.problems.size());
    m.ungroupedDiagnosisCount = static_cast<double>(output.ungroupedDiagnoses.size());
    m.nodeCount = static_cast<double>(output.graph.nodes.size());
    // Includes the duplicate edges added above, not just those found by the rules.
    m.edgeCount = static_cast<double>(output.graph.edges.size());
    m.evaluatedRuleCount = static_cast<double>(construction.evaluatedRuleCount);
    m.matchedRuleCount = static_cast<double>(construction.matchedRuleCount);
    m.ruleErrorCount = static_cast<double>(output.ruleErrors.size());
    // Taken last so that sorting and copying are part of the measured time; the difference is
    // rounded to two decimals.
    m.processingTimeMs = text::roundHalfUp(clock.monotonicMs() - startedMs, 2);
    return output;
}

} // namespace telvora::rootcause

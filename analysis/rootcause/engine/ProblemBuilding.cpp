/*
 * Builds the problems shown to the user from a root and the paths that lead from it to other
 * diagnoses. relatedDiagnoses first turns those paths into sorted entries, and buildProblem then
 * derives the texts, severity, confidence and id lists from the root and these entries. The order
 * of the entries shows in the result, since the summary names the first three and the causal chain
 * lists them as they come. sortProblems is applied to the finished list, once every problem has
 * its severity and confidence.
 */
#include "rootcause/engine/ProblemBuilding.h"

#include "rootcause/DiagnosisSignals.h"
#include "rootcause/IdentifierSlug.h"
#include "rootcause/SortableNumber.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/NumberText.h"
#include "text/Rounding.h"
#include "text/Severity.h"
#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

// Expects a path of at least one edge. A single edge with a blank text falls back to a fixed
// sentence; the texts of longer paths are joined in path order with " Puis ", so two edges read as
// one step and then the next.
std::string relatedExplanation(const std::vector<std::size_t>& path, const RootCauseGraph& graph) {
    if (path.size() == 1) {
        const std::string& explanation = graph.edges[path.front()].explanation;
        return text::isBlank(explanation) ? "Relation causale détectée." : explanation;
    }
    std::string joined;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) joined += " Puis ";
        joined += graph.edges[path[i]].explanation;
    }
    return joined;
}

// French plural: an "s" only above one.
std::string frenchPlural(double count) {
    return count > 1 ? "s" : "";
}

// Both words take the plural together: 1 gives "autre constat", 2 gives "autres constats".
std::string otherFindings(double count) {
    return text::numberText(count) + " autre" + frenchPlural(count) + " constat" +
           frenchPlural(count);
}

std::string problemSummary(const model::Diagnosis& root,
                           const std::vector<model::RelatedDiagnosis>& related) {
    if (related.empty()) return root.summary;
    std::string summary = root.summary + " Cette cause est également liée à : ";
    // The entries arrive sorted by severity, so the three titles named are those of the most
    // severe findings. With five related diagnoses, three are named and the text ends in a count
    // of 2 others.
    const std::size_t named = std::min<std::size_t>(related.size(), 3);
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) summary += ", ";
        summary += related[i].diagnosis.title;
    }
    if (related.size() > 3) summary += " et " + otherFindings(double(related.size() - 3));
    return summary + ".";
}

// The members must not be empty. Only a strictly higher rank replaces the current pick, so on a
// tie the earlier member stays, and the returned reference lives as long as that diagnosis.
const std::string& highestSeverity(const std::vector<const model::Diagnosis*>& members) {
    const model::Diagnosis* highest = members.front();
    for (const auto* member : members)
        if (text::severityRank(member->severity) > text::severityRank(highest->severity))
            highest = member;
    return highest->severity;
}

// The root counts for 65% and the mean of its related confidences for 35%. A root at 90 with
// related diagnoses at 80 and 60 has a mean of 70, so 58.5 + 24.5 gives 83. Without related
// diagnoses the mean would divide by zero, so the root's own clamped confidence is returned.
double problemConfidence(const model::Diagnosis& root,
                         const std::vector<model::RelatedDiagnosis>& related) {
    if (related.empty()) return text::clampPercent(root.confidence);
    double sum = 0;
    for (const auto& r : related)
        sum += r.confidence;
    const double mean = sum / static_cast<double>(related.size());
    return text::roundHalfUp(text::clampPercent(root.confidence * 0.65 + mean * 0.35), 2);
}

// The lower bounds are inclusive: 85 is "high", 84.99 is "medium" and 60 is still "medium".
std::string confidenceLabel(double confidence) {
    if (confidence >= 85) return "high";
    if (confidence >= 60) return "medium";
    return "low";
}

model::ProblemExplanation explanation(const model::Diagnosis& root,
                                      const std::vector<model::RelatedDiagnosis>& related,
                                      double confidence, bool hasIncomingCausalEdge) {
    model::ProblemExplanation out;
    out.headline = related.empty() ? root.title
                                   : root.title + " explique " +
                                         otherFindings(static_cast<double>(related.size())) + ".";
    out.whyItMatters = root.userImpact;
    // The root opens the chain without a relationship, because nothing in this problem leads to
    // it. The other steps follow the order of the related entries, which is by severity and not by
    // distance from the root.
    out.causalChain.push_back({root.id, std::nullopt, root.probableCause, root.confidence});
    for (const auto& r : related)
        out.causalChain.push_back({r.diagnosis.id, r.relationship, r.explanation, r.confidence});
    out.confidenceLabel = confidenceLabel(confidence);
    std::vector<std::string> limitations;
    if (related.empty())
        limitations.push_back(
            "Aucune conséquence directe suffisamment fiable n’a été reliée à ce diagnostic.");
    if (hasIncomingCausalEdge)
        limitations.push_back("D’autres relations causales entrantes ont été détectées, mais elles "
                              "n’étaient pas assez fortes pour remplacer cette cause principale.");
    // The optional field stays unset when there is nothing to report, instead of holding an empty
    // list.
    if (!limitations.empty()) out.limitations = std::move(limitations);
    return out;
}

} // namespace

std::vector<model::RelatedDiagnosis> relatedDiagnoses(const std::vector<ReachedDiagnosis>& reached,
                                                      const RootCauseGraph& graph) {
    std::vector<model::RelatedDiagnosis> related;
    related.reserve(reached.size());
    for (const auto& r : reached) {
        model::RelatedDiagnosis entry;
        entry.diagnosis = graph.nodes[r.node].diagnosis;
        // The last edge is the one that arrives at this diagnosis, so for a path A to B to C the
        // entry for C takes the relationship between B and C. Every path needs at least one edge,
        // as front and back are undefined on an empty one.
        entry.relationship = graph.edges[r.path.back()].relationship;
        entry.confidence = r.confidence;
        entry.explanation = relatedExplanation(r.path, graph);
        // The source of the first edge and then the target of each edge give one id more than
        // there are edges: A to B to C has two edges and yields A, B, C.
        entry.causalPath.push_back(graph.edges[r.path.front()].sourceDiagnosisId);
        for (const std::size_t e : r.path)
            entry.causalPath.push_back(graph.edges[e].targetDiagnosisId);
        related.push_back(std::move(entry));
    }
    std::stable_sort(related.begin(), related.end(),
                     [](const model::RelatedDiagnosis& a, const model::RelatedDiagnosis& b) {
                         const int rankA = text::severityRank(a.diagnosis.severity);
                         const int rankB = text::severityRank(b.diagnosis.severity);
                         if (rankA != rankB) return rankA > rankB;
                         if (a.confidence != b.confidence) return a.confidence > b.confidence;
                         // Comparing ids last gives a fixed order to entries with equal severity
                         // and confidence.
                         return text::collatedLess(a.diagnosis.id, b.diagnosis.id);
                     });
    return related;
}

model::Problem buildProblem(const RootCauseCandidate& root, const model::Diagnosis& rootDiagnosis,
                            std::vector<model::RelatedDiagnosis> related,
                            const std::vector<ReachedDiagnosis>& reached,
                            const RootCauseGraph& graph) {
    const model::Diagnosis& r = rootDiagnosis;
    // The root comes first, so it wins severity ties. The other pointers refer to elements of the
    // related vector, which must not grow or shrink while they are in use.
    std::vector<const model::Diagnosis*> members{&r};
    for (const auto& d : related)
        members.push_back(&d.diagnosis);

    model::Problem problem;
    problem.id = "problem." + problemKey(r.id);
    problem.title = r.title;
    problem.summary = problemSummary(r, related);
    problem.rootCause = r;
    problem.category = r.category && !text::isBlank(*r.category)
                           ? std::string(text::trimText(*r.category))
                           : "system";
    problem.severity = highestSeverity(members);
    problem.confidence = problemConfidence(r, related);

    std::vector<std::string> impacts, remediations, evidence, tags;
    for (const auto* m : members) {
        const std::string_view impact = text::trimText(m->userImpact);
        if (!impact.empty()) impacts.emplace_back(impact);
        if (m->remediationId && !text::isBlank(*m->remediationId))
            remediations.push_back(*m->remediationId);
        appendDiagnosisSignalIds(evidence, *m);
        if (m->tags) tags.insert(tags.end(), m->tags->begin(), m->tags->end());
    }
    // Paths that share an edge add its evidence ids once per path; the repeats are dealt with when
    // the list goes through distinctValues below.
    for (const auto& path : reached)
        for (const std::size_t e : path.path)
            evidence.insert(evidence.end(), graph.edges[e].evidenceIds.begin(),
                            graph.edges[e].evidenceIds.end());
    impacts = text::distinctValues(impacts);
    // Impacts are joined into running text with single spaces, so unlike the id and tag lists they
    // are not sorted.
    for (std::size_t i = 0; i < impacts.size(); ++i)
        problem.impact += (i > 0 ? " " : "") + impacts[i];
    problem.recommendedAction = r.recommendedAction;
    problem.estimatedFixTime = r.estimatedFixTime;
    problem.remediationIds = text::distinctValues(remediations);
    text::sortCodeUnits(problem.remediationIds);
    // The root counts as affected too: three related diagnoses give 4.
    problem.affectedDiagnosisCount = 1 + static_cast<double>(related.size());
    problem.evidenceIds = text::distinctValues(evidence);
    text::sortCodeUnits(problem.evidenceIds);
    problem.tags = text::distinctValues(tags);
    text::sortCodeUnits(problem.tags);
    // Reads the confidence stored above, so the label always matches the problem's own figure, and
    // it has to run after that assignment.
    problem.explanation =
        explanation(r, related, problem.confidence, !root.incomingCausalEdgeIds.empty());
    // Moved last, because the summary, confidence, explanation and member pointers all read these
    // entries before.
    problem.relatedDiagnoses = std::move(related);
    return problem;
}

void sortProblems(std::vector<model::Problem>& problems) {
    std::stable_sort(problems.begin(), problems.end(),
                     [](const model::Problem& a, const model::Problem& b) {
                         const int rankA = text::severityRank(a.severity);
                         const int rankB = text::severityRank(b.severity);
                         if (rankA != rankB) return rankA > rankB;
                         if (sortableNumber(a.confidence) != sortableNumber(b.confidence))
                             return sortableNumber(a.confidence) > sortableNumber(b.confidence);
                         if (a.affectedDiagnosisCount != b.affectedDiagnosisCount)
                             return a.affectedDiagnosisCount > b.affectedDiagnosisCount;
                         return text::collatedLess(a.id, b.id);
                     });
}

} // namespace telvora::rootcause

/*
 * Compares every pair of diagnoses, unites linked pairs into disjoint sets and keeps one
 * representative per set. Links are transitive: if the first matches the second and the second
 * matches the third, all three form one group even when the outer two have nothing in common. The
 * grouping works on borrowed pointers and names members by their position in the input, so that
 * order must not change while it runs. deduplicateDiagnoses wraps it for callers that own a vector
 * and turns the positions into copies of the representatives.
 */
#include "rootcause/dedup/Deduplication.h"

#include "rootcause/DiagnosisSignals.h"
#include "rootcause/DisjointSets.h"
#include "rootcause/IdentifierSlug.h"
#include "rootcause/SortableNumber.h"
#include "rootcause/dedup/TechnicalFingerprint.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/NumberText.h"
#include "text/Severity.h"
#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

// An absent list suppresses nothing. Ids must match exactly, with no trimming or case folding.
bool suppresses(const model::Diagnosis& d, const std::string& id) {
    return d.suppressesDiagnosisIds &&
           std::find(d.suppressesDiagnosisIds->begin(), d.suppressesDiagnosisIds->end(), id) !=
               d.suppressesDiagnosisIds->end();
}

// The first test that holds supplies the reason, so a pair with equal ids is reported as such even
// if one also suppresses the other. Suppression links the pair in either direction, and the text
// names the side that declares it. No value means the pair is not linked directly, though a third
// diagnosis may still join them.
std::optional<std::string> duplicateReason(const model::Diagnosis& a, const model::Diagnosis& b,
                                           const TechnicalFingerprint& fingerprintA,
                                           const TechnicalFingerprint& fingerprintB) {
    if (a.id == b.id) return "Same functional diagnosis identifier";
    if (suppresses(a, b.id)) return a.id + " explicitly suppresses " + b.id;
    if (suppresses(b, a.id)) return b.id + " explicitly suppresses " + a.id;
    if (fingerprintA.sameAs(fingerprintB))
        return std::string("Same technical diagnosis fingerprint");
    return std::nullopt;
}

// Counts filled-in optional details, from 0 to 8. A diagnosis with only a category, one tag and a
// probable cause scores 3.
int completeness(const model::Diagnosis& d) {
    return (d.category && !d.category->empty() ? 1 : 0) +
           (d.remediationId && !d.remediationId->empty() ? 1 : 0) +
           (d.tags && !d.tags->empty() ? 1 : 0) + (d.evidence && !d.evidence->empty() ? 1 : 0) +
           (!text::isBlank(d.probableCause) ? 1 : 0) + (!text::isBlank(d.userImpact) ? 1 : 0) +
           (!text::isBlank(d.recommendedAction) ? 1 : 0) +
           (!text::isBlank(d.estimatedFixTime) ? 1 : 0);
}

std::size_t evidenceCount(const model::Diagnosis& d) {
    return d.evidence ? d.evidence->size() : 0;
}

// Severity, confidence, evidence, completeness and related signals, higher first; then id.
bool betterRepresentative(const model::Diagnosis& a, const model::Diagnosis& b) {
    // Each criterion is consulted only when all earlier ones tie, so a more severe diagnosis with
    // confidence 40 is preferred to a less severe one with 95.
    if (text::severityRank(a.severity) != text::severityRank(b.severity))
        return text::severityRank(a.severity) > text::severityRank(b.severity);
    if (sortableNumber(a.confidence) != sortableNumber(b.confidence))
        return sortableNumber(a.confidence) > sortableNumber(b.confidence);
    if (evidenceCount(a) != evidenceCount(b)) return evidenceCount(a) > evidenceCount(b);
    if (completeness(a) != completeness(b)) return completeness(a) > completeness(b);
    if (a.relatedSignalIds.size() != b.relatedSignalIds.size())
        return a.relatedSignalIds.size() > b.relatedSignalIds.size();
    // Two diagnoses with the same id are not better than each other here, which leaves the choice
    // to their order in the input.
    return text::collatedLess(a.id, b.id);
}

RootCauseEdge duplicateEdge(const model::Diagnosis& member, const model::Diagnosis& representative,
                            std::size_t number, const std::string& reason) {
    RootCauseEdge edge;
    // The number tells apart edges of one group whose ids reduce to the same slugs. It is part of
    // the sort key later, since duplicate edges are ordered by id.
    edge.id = "edge.duplicate." + identifierSlug(member.id) + "." +
              identifierSlug(representative.id) + "." +
              text::numberText(static_cast<double>(number));
    edge.sourceDiagnosisId = member.id;
    edge.targetDiagnosisId = representative.id;
    edge.relationship = "duplicate_of";
    // Fixed values: the confidence of the two diagnoses plays no part in the edge.
    edge.confidence = 100;
    edge.ruleId = "root-cause.deduplication";
    edge.rulePriority = 1000;
    edge.explanation = reason;
    // Evidence is drawn from both ends, the member's signals first, and a signal they share is
    // listed once.
    std::vector<std::string> signals = diagnosisSignalIds(member);
    appendDiagnosisSignalIds(signals, representative);
    edge.evidenceIds = text::distinctValues(signals);
    return edge;
}

} // namespace

DuplicateGrouping groupDuplicateDiagnoses(std::span<const model::Diagnosis* const> diagnoses) {
    DuplicateGrouping result;
    const std::size_t n = diagnoses.size();
    auto at = [&](std::size_t position) -> const model::Diagnosis& { return *diagnoses[position]; };

    // Built once per diagnosis and kept at the same positions as the input, so the pair loop can
    // reuse the parts already normalized.
    std::vector<TechnicalFingerprint> fingerprints;
    fingerprints.reserve(n);
    for (const model::Diagnosis* d : diagnoses)
        fingerprints.emplace_back(*d);

    // Only the first position is stored, because both ends of a linked pair end up in the same
    // set.
    struct LinkedPair {
        std::size_t first;
        std::string reason;
    };
    std::vector<LinkedPair> linkedPairs;
    DisjointSets sets(n);
    // Visits each unordered pair once, so 4 diagnoses give 6 comparisons. The cost grows with the
    // square of the input.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (auto reason = duplicateReason(at(i), at(j), fingerprints[i], fingerprints[j])) {
                sets.unite(i, j);
                linkedPairs.push_back({i, std::move(*reason)});
            }

    const auto groups = sets.groups();
    // Reverse lookup from a position to its group, needed to assign each pair's reason.
    std::vector<std::size_t> groupOf(n);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::size_t position : groups[g])
            groupOf[position] = g;
    // A group's reason is that of its first linked pair, pairs in (i, j) order.
    std::vector<const std::string*> reasonOfGroup(groups.size(), nullptr);
    // The pointers refer into linkedPairs, which must not grow or be reordered from here on. If
    // pair (0,1) shares an id and pair (1,2) a fingerprint, the group of 0, 1 and 2 takes the id
    // reason, and the edge of diagnosis 2 carries it too.
    for (const auto& pair : linkedPairs)
        if (!reasonOfGroup[groupOf[pair.first]]) reasonOfGroup[groupOf[pair.first]] = &pair.reason;

    result.groups.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& members = groups[g];
        // The first member stands until a strictly better one appears, so a full tie keeps the
        // earliest.
        std::size_t representative = members.front();
        for (const std::size_t position : members)
            if (position != representative &&
                betterRepresentative(at(position), at(representative)))
                representative = position;
        const model::Diagnosis& kept = at(representative);

        DuplicateGroup entry{representative, {}, std::nullopt};
        std::vector<std::string> duplicateIds;
        std::size_t edgeNumber = 0;
        for (const std::size_t position : members) {
            if (position == representative) continue;
            duplicateIds.push_back(at(position).id);
            // A member with the representative's own id gets no edge, as it would point from an id
            // to itself, but its id is still listed as a duplicate. With members A, A and B and
            // the first A kept, the duplicate ids are A and B, and the only edge is B to A with
            // number 0.
            if (at(position).id != kept.id)
                result.duplicateEdges.push_back(
                    duplicateEdge(at(position), kept, edgeNumber++, *reasonOfGroup[g]));
        }
        entry.duplicateDiagnosisIds = text::distinctValues(duplicateIds);
        // A group of one has no linked pair and its reason pointer is null, so the size must be
        // checked before dereferencing.
        if (members.size() > 1) entry.reason = *reasonOfGroup[g];
        result.groups.push_back(std::move(entry));
    }

    // Sorting moves only the group records. The positions inside them still index the untouched
    // input.
    std::stable_sort(result.groups.begin(), result.groups.end(),
                     [&](const DuplicateGroup& a, const DuplicateGroup& b) {
                         return text::collatedLess(at(a.representative).id,
                                                   at(b.representative).id);
                     });
    std::stable_sort(result.duplicateEdges.begin(), result.duplicateEdges.end(),
                     [](const RootCauseEdge& a, const RootCauseEdge& b) {
                         return text::collatedLess(a.id, b.id);
                     });
    return result;
}

DeduplicationResult deduplicateDiagnoses(const std::vector<model::Diagnosis>& diagnoses) {
    // The pointers refer to the caller's vector and are needed only during this call, because the
    // result holds copies.
    std::vector<const model::Diagnosis*> borrowed;
    borrowed.reserve(diagnoses.size());
    for (const auto& d : diagnoses)
        borrowed.push_back(&d);
    DuplicateGrouping grouping = groupDuplicateDiagnoses(borrowed);

    DeduplicationResult result;
    result.originalDiagnosisCount = diagnoses.size();
    result.diagnoses.reserve(grouping.groups.size());
    // The representatives are copied, while the id lists and reasons are moved out of the
    // grouping, which is not read for them again. The collated group order carries over.
    for (auto& group : grouping.groups)
        result.diagnoses.push_back({diagnoses[group.representative],
                                    std::move(group.duplicateDiagnosisIds),
                                    std::move(group.reason)});
    result.duplicateEdges = std::move(grouping.duplicateEdges);
    result.deduplicatedDiagnosisCount = result.diagnoses.size();
    return result;
}

} // namespace telvora::rootcause

/*
 * Merges diagnoses that describe one condition into a single diagnosis per condition. Each pair is
 * put to the rules, the best match of a pair is kept, the kept matches are linked into groups, and
 * a group of two or more is folded into its representative. Positions in the input vector identify
 * diagnoses throughout, so the vector must keep its size and order until the groups are built. The
 * output is sorted last, which makes its order independent of how the groups were numbered, apart
 * from full ties.
 */
#include "rootcause/evidence/EvidenceMerge.h"

#include "pipeline/AnalysisError.h"
#include "rootcause/DisjointSets.h"
#include "rootcause/SortableNumber.h"
#include "rootcause/evidence/EvidencePriority.h"
#include "rootcause/evidence/MergedDiagnosis.h"
#include "rootcause/evidence/Repairability.h"
#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/Severity.h"
#include "text/TextCase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace telvora::rootcause {

namespace {

// The set holds views into the items' own ids, so `items` must not change while this runs. The
// first repeated id throws.
template <typename Items> void requireUniqueIds(const Items& items, const char* kind) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(items.size());
    for (const auto& item : items)
        if (!seen.insert(item.id).second)
            throw pipeline::AnalysisError(std::string("Duplicate ") + kind + ": " + item.id);
}

// Higher priority, then higher confidence, then rule id first in collated order.
bool betterMatch(const EvidenceMergeMatch& a, const EvidenceMergeMatch& b) {
    if (sortableNumber(a.priority) != sortableNumber(b.priority))
        return sortableNumber(a.priority) > sortableNumber(b.priority);
    // A plain comparison is enough because matchPair rejects NaN and infinite confidences before a
    // match gets here.
    if (a.confidence != b.confidence) return a.confidence > b.confidence;
    return text::collatedLess(a.ruleId, b.ruleId);
}

// Both ends of the range are valid: 0 and 100 pass, while 100.5 and NaN do not.
bool validConfidence(double confidence) {
    return std::isfinite(confidence) && confidence >= 0 && confidence <= 100;
}

// The kept match of one pair: the best valid match of every rule, failures recorded.
std::optional<EvidenceMergeMatch> matchPair(std::size_t i, std::size_t j,
                                            const std::vector<model::Diagnosis>& diagnoses,
                                            const std::vector<EvidenceMergeRule>& rules,
                                            const EvidenceMergeContext& context,
                                            EvidenceMergeResult& result) {
    std::optional<EvidenceMergeMatch> best;
    for (const auto& rule : rules) {
        // Counts rule calls, not pairs: 3 diagnoses form 3 pairs, so 2 rules bring it to 6. It is
        // raised before the call, so failed and matchless calls count too.
        ++result.evaluatedPairCount;
        // The try block sits inside the loop so that a rule that throws loses just its own result
        // for this pair; the remaining rules still run. A rule with an empty `match` function ends
        // here as well, since calling it throws std::bad_function_call.
        try {
            auto found = rule.match(diagnoses[i], diagnoses[j], context);
            if (!found) continue;
            // The throw is caught a few lines below, so an out-of-range confidence is recorded
            // like any other failure of the rule and cannot become the best match.
            if (!validConfidence(found->confidence))
                throw pipeline::AnalysisError("Evidence merge rule " + rule.id +
                                              " returned an invalid confidence.");
            EvidenceMergeMatch match{
                i, j, rule.id, rule.priority, found->confidence, found->reason};
            if (!best || betterMatch(match, *best)) best = std::move(match);
        } catch (const std::exception& error) {
            result.ruleErrors.push_back({rule.id, diagnoses[i].id, diagnoses[j].id, error.what()});
        }
    }
    return best;
}

// Which known repairabilities a group already contains. Both flags false means that its members
// are all unknown; linkGroups never lets both become true.
struct RepairabilityMix {
    bool repairable = false;
    bool nonRepairable = false;
};

// Links the kept matches in pair order, except a link that would put a known repairable and a
// known non-repairable diagnosis into one group: an unknown-repairability finding matching both
// must not carry a critical non-repairable one into a repairable representative.
std::vector<std::vector<std::size_t>> linkGroups(const std::vector<model::Diagnosis>& diagnoses,
                                                 const std::vector<EvidenceMergeMatch>& matches) {
    DisjointSets sets(diagnoses.size());
    if (matches.empty()) return sets.groups();
    // Indexed by diagnosis position, but an entry counts only while that position is the root of
    // its set; entries of former roots go stale.
    std::vector<RepairabilityMix> mixOfRoot(diagnoses.size());
    for (std::size_t i = 0; i < diagnoses.size(); ++i) {
        const Repairability r = repairabilityOf(diagnoses[i]);
        mixOfRoot[i] = {r == Repairability::repairable, r == Repairability::nonRepairable};
    }
    // Order matters, because an earlier link can block a later one. With repairable R, unknown U
    // and non-repairable N at positions 0, 1 and 2, the match R-U is linked first; U-N would then
    // join both kinds and is skipped, leaving {R, U} and {N}.
    for (const auto& match : matches) {
        const std::size_t a = sets.find(match.leftIndex);
        const std::size_t b = sets.find(match.rightIndex);
        if (a == b) continue;
        const RepairabilityMix joined{mixOfRoot[a].repairable || mixOfRoot[b].repairable,
                                      mixOfRoot[a].nonRepairable || mixOfRoot[b].nonRepairable};
        if (joined.repairable && joined.nonRepairable) continue;
        // The combined mix must be stored at the root that unite returns, or later matches would
        // be tested against half of the group.
        mixOfRoot[sets.unite(a, b)] = joined;
    }
    return sets.groups();
}

// Highest evidence priority, severity, confidence and evidence count, then id.
std::size_t representativeOf(const std::vector<const model::Diagnosis*>& members) {
    std::vector<std::size_t> order(members.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&members](std::size_t x, std::size_t y) {
        const model::Diagnosis& a = *members[x];
        const model::Diagnosis& b = *members[y];
        if (evidencePriority(a) != evidencePriority(b))
            return evidencePriority(a) > evidencePriority(b);
        if (text::severityRank(a.severity) != text::severityRank(b.severity))
            return text::severityRank(a.severity) > text::severityRank(b.severity);
        if (sortableNumber(a.confidence) != sortableNumber(b.confidence))
            return sortableNumber(a.confidence) > sortableNumber(b.confidence);
        const std::size_t evidenceA = a.evidence ? a.evidence->size() : 0;
        const std::size_t evidenceB = b.evidence ? b.evidence->size() : 0;
        if (evidenceA != evidenceB) return evidenceA > evidenceB;
        return text::collatedLess(a.id, b.id);
    });
    return order.front();
}

// Order of the final list: most severe first, then most confident, then by id.
bool diagnosisOrder(const model::Diagnosis& a, const model::Diagnosis& b) {
    if (text::severityRank(a.severity) != text::severityRank(b.severity))
        return text::severityRank(a.severity) > text::severityRank(b.severity);
    if (sortableNumber(a.confidence) != sortableNumber(b.confidence))
        return sortableNumber(a.confidence) > sortableNumber(b.confidence);
    return text::collatedLess(a.id, b.id);
}

} // namespace

EvidenceMergeResult mergeDiagnosisEvidence(std::vector<model::Diagnosis> diagnoses,
                                           const std::vector<EvidenceMergeRule>& rules,
                                           const EvidenceMergeContext& context) {
    EvidenceMergeResult result;
    result.originalDiagnosisCount = diagnoses.size();
    // Nothing to merge: all counts stay zero and no rule is called.
    if (diagnoses.empty()) return result;
    requireUniqueIds(diagnoses, "diagnosis");
    requireUniqueIds(rules, "evidence merge rule");

    std::vector<EvidenceMergeMatch> matches;
    // j starts after i, so a pair is visited once, with the earlier diagnosis on the left. The
    // matches therefore come out in pair order, which linkGroups relies on.
    for (std::size_t i = 0; i < diagnoses.size(); ++i)
        for (std::size_t j = i + 1; j < diagnoses.size(); ++j)
            if (auto match = matchPair(i, j, diagnoses, rules, context, result))
                matches.push_back(std::move(*match));
    // Counts pairs with a kept match, including those whose link is later refused for mixed
    // repairability.
    result.matchedPairCount = matches.size();

    // The reverse of `groups`: from a diagnosis position to its group number, used below to pick
    // out the matches inside one group.
    std::vector<std::size_t> groupOf(diagnoses.size());
    const auto groups = linkGroups(diagnoses, matches);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::size_t position : groups[g])
            groupOf[position] = g;

    result.diagnoses.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& positions = groups[g];
        // A diagnosis alone in its group goes on as it is; no other group reads it.
        if (positions.size() == 1) {
            result.diagnoses.push_back(std::move(diagnoses[positions.front()]));
            continue;
        }
        // Pointers into `diagnoses`; the members of this group have not been moved from, since
        // only single-member groups give theirs away.
        std::vector<const model::Diagnosis*> members;
        for (const std::size_t position : positions)
            members.push_back(&diagnoses[position]);
        const EvidenceMergeMatch* best = nullptr;
        std::vector<std::string> ruleIds;
        for (const auto& match : matches) {
            // A match whose link was refused has its ends in two different groups, so its rule and
            // reason are credited to neither.
            if (groupOf[match.leftIndex] != g || groupOf[match.rightIndex] != g) continue;
            if (!text::isBlank(match.ruleId)) ruleIds.push_back(match.ruleId);
            // Cannot stay null for a group of two or more: such a group was formed by at least one
            // kept match with both ends in it. The uses of `best` below depend on this.
            if (!best || betterMatch(match, *best)) best = &match;
        }
        const std::size_t representative = representativeOf(members);
        result.diagnoses.push_back(mergedDiagnosis(members, representative, best->reason));

        EvidenceMergeGroup group;
        group.representativeDiagnosisId = members[representative]->id;
        for (std::size_t m = 0; m < members.size(); ++m)
            if (m != representative) group.mergedDiagnosisIds.push_back(members[m]->id);
        group.ruleIds = text::distinctValues(ruleIds);
        group.reason = best->reason;
        group.confidence = best->confidence;
        result.groups.push_back(std::move(group));
    }

    // Must follow the merging, because pooling can raise a confidence and so move a diagnosis up
    // the list.
    std::stable_sort(result.diagnoses.begin(), result.diagnoses.end(), diagnosisOrder);
    std::stable_sort(result.groups.begin(), result.groups.end(),
                     [](const EvidenceMergeGroup& a, const EvidenceMergeGroup& b) {
                         return text::collatedLess(a.representativeDiagnosisId,
                                                   b.representativeDiagnosisId);
                     });
    // The number of diagnoses left, not of those absorbed: 5 inputs with one group of 3 give 3.
    result.mergedDiagnosisCount = result.diagnoses.size();
    return result;
}

} // namespace telvora::rootcause

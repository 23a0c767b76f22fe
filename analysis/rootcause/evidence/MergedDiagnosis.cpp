/*
 * Builds the one diagnosis that stands for a merge group. It starts from a copy of the
 * representative and replaces the fields that gain from pooling: confidence, signals, tags,
 * evidence, suppressed ids and the record of merged ids. The merged ids must be complete before
 * the suppressed ids are filtered, because the filter looks them up.
 */
#include "rootcause/evidence/MergedDiagnosis.h"

#include "rootcause/evidence/RepeatedEvidence.h"
#include "text/DistinctValues.h"
#include "text/TextCase.h"

#include <algorithm>
#include <set>

namespace telvora::rootcause {

namespace {

std::vector<std::string> withoutBlanks(const std::vector<std::string>& values) {
    std::vector<std::string> out;
    for (const auto& value : values)
        if (!text::isBlank(value)) out.push_back(value);
    return out;
}

// `field` returns a pointer to a list inside the member, or null when the member has none. It must
// not point to a temporary, as the list is read after `field` returns.
template <typename Field>
std::vector<std::string> pooled(const std::vector<const model::Diagnosis*>& members, Field field) {
    std::vector<std::string> all;
    for (const auto* member : members) {
        const std::vector<std::string>* values = field(*member);
        if (values) all.insert(all.end(), values->begin(), values->end());
    }
    return text::distinctValues(withoutBlanks(all));
}

// Turns an empty pool back into an absent field, so nobody has to tell an empty list from a
// missing one.
std::optional<std::vector<std::string>> unlessEmpty(std::vector<std::string> values) {
    if (values.empty()) return std::nullopt;
    return values;
}

// Independent confirmation raises the highest confidence by one point per further distinct
// signal, three at most.
double mergedConfidence(const std::vector<const model::Diagnosis*>& members) {
    double highest = members.front()->confidence;
    std::vector<std::string> signals;
    for (const auto* member : members) {
        highest = std::max(highest, member->confidence);
        signals.insert(signals.end(), member->relatedSignalIds.begin(),
                       member->relatedSignalIds.end());
    }
    const double distinctSignals = static_cast<double>(text::distinctValues(signals).size());
    // The first signal earns nothing, and the inner max keeps the bonus at 0 when there are no
    // signals. With a highest confidence of 90 and 3 distinct signals the result is 92; with 99
    // and 6 signals the bonus stops at 3 and the sum at 100.
    const double bonus = std::min(std::max(distinctSignals - 1, 0.0), 3.0);
    return std::min(highest + bonus, 100.0);
}

std::optional<std::vector<model::EvidenceItem>>
pooledEvidence(const std::vector<const model::Diagnosis*>& members) {
    std::vector<model::EvidenceItem> items;
    // Remembers keys across members, so of items that repeat each other the first in member order
    // is kept whole, even if the representative holds a later one.
    std::set<EvidenceKey> seen;
    for (const auto* member : members) {
        if (!member->evidence) continue;
        for (const auto& item : *member->evidence)
            if (seen.insert(evidenceKey(item)).second) items.push_back(item);
    }
    if (items.empty()) return std::nullopt;
    return items;
}

} // namespace

model::Diagnosis mergedDiagnosis(const std::vector<const model::Diagnosis*>& members,
                                 std::size_t representative, const std::string& reason) {
    // Whatever is not reassigned below, such as the id and severity, stays that of the
    // representative.
    model::Diagnosis merged = *members[representative];
    merged.confidence = mergedConfidence(members);
    merged.relatedSignalIds =
        pooled(members, [](const model::Diagnosis& d) { return &d.relatedSignalIds; });
    merged.tags = unlessEmpty(
        pooled(members, [](const model::Diagnosis& d) { return d.tags ? &*d.tags : nullptr; }));
    merged.evidence = pooledEvidence(members);

    std::vector<std::string> mergedIds;
    // Carries over ids that a diagnosis absorbed in an earlier merge. If B had absorbed C and A
    // now absorbs B, A lists both B and C.
    const auto appendEarlierMerges = [&mergedIds](const model::Diagnosis& d) {
        if (d.mergedDiagnosisIds)
            mergedIds.insert(mergedIds.end(), d.mergedDiagnosisIds->begin(),
                             d.mergedDiagnosisIds->end());
    };
    appendEarlierMerges(*members[representative]);
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The representative's own id is left out, since it is the diagnosis that the others were
        // merged into.
        if (i == representative) continue;
        mergedIds.push_back(members[i]->id);
        appendEarlierMerges(*members[i]);
    }
    mergedIds = text::distinctValues(withoutBlanks(mergedIds));

    std::vector<std::string> suppressed;
    for (auto& id : pooled(members, [](const model::Diagnosis& d) {
             return d.suppressesDiagnosisIds ? &*d.suppressesDiagnosisIds : nullptr;
         })) {
        // An id that is now part of this diagnosis must not stay on its suppression list: if A
        // suppressed B and B is merged into A, the entry would make the result suppress its own
        // evidence.
        const bool isMember =
            id == merged.id || std::find(mergedIds.begin(), mergedIds.end(), id) != mergedIds.end();
        if (!isMember) suppressed.push_back(std::move(id));
    }
    merged.suppressesDiagnosisIds = unlessEmpty(std::move(suppressed));
    merged.mergedDiagnosisIds = std::move(mergedIds);
    merged.evidenceMergeReason = reason;
    return merged;
}

} // namespace telvora::rootcause

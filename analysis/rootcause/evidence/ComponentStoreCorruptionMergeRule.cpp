/*
 * Supplies the merge rule that recognises two diagnoses of the same Windows Component Store
 * corruption. The factory at the end wraps `match`, which passes a pair through a chain of
 * refusals and gives a confidence to what is left. The tests treat both sides alike, so swapping
 * the two diagnoses does not change the outcome.
 */
#include "rootcause/evidence/EvidenceMergeRule.h"
#include "rootcause/evidence/Repairability.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace telvora::rootcause {

namespace {

constexpr std::array<std::string_view, 6> kStoreCorruptionIds = {
    "diagnosis.componentStore.dismRepairable",
    "diagnosis.componentStore.dismNonRepairable",
    "diagnosis.componentStore.dismScanRepairable",
    "diagnosis.componentStore.dismScanNonRepairable",
    "diagnosis.componentStore.repairableCorruption",
    "diagnosis.componentStore.nonRepairableCorruption",
};

// Checks that ended without a verdict. They are refused by id, so even one carrying the corruption
// tags is never merged.
constexpr std::array<std::string_view, 4> kInconclusiveCheckIds = {
    "diagnosis.componentStore.dismCheckTimedOut",
    "diagnosis.componentStore.dismCheckFailed",
    "diagnosis.componentStore.dismScanTimedOut",
    "diagnosis.componentStore.dismScanFailed",
};

template <std::size_t N>
bool isOneOf(std::string_view id, const std::array<std::string_view, N>& ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The merge compares tags exactly, as written by the correlation rules.
bool hasTag(const model::Diagnosis& d, std::string_view tag) {
    return d.tags && std::find(d.tags->begin(), d.tags->end(), tag) != d.tags->end();
}

// Broad first test: a known id, or the component-store tag together with a corruption or
// servicing-failure tag. Passing it does not yet prove corruption; confirmsCorruption decides
// that.
bool isMergeCandidate(const model::Diagnosis& d) {
    if (isOneOf(d.id, kStoreCorruptionIds) || d.id == "diagnosis.servicing.cbsRecentFailures")
        return true;
    return hasTag(d, "component-store") &&
           (hasTag(d, "component-store-corruption") || hasTag(d, "servicing-failure"));
}

// Stricter than isMergeCandidate: "diagnosis.servicing.cbsRecentFailures" is a candidate by its
// id, yet confirms corruption only when it also has the component-store-corruption tag. Without
// this test, plain servicing failures would be merged into a corruption finding.
bool confirmsCorruption(const model::Diagnosis& d) {
    return hasTag(d, "component-store-corruption") || isOneOf(d.id, kStoreCorruptionIds);
}

std::optional<EvidenceMergeRuleMatch> match(const model::Diagnosis& a, const model::Diagnosis& b,
                                            const EvidenceMergeContext&) {
    if (!isMergeCandidate(a) || !isMergeCandidate(b)) return std::nullopt;
    if (isOneOf(a.id, kInconclusiveCheckIds) || isOneOf(b.id, kInconclusiveCheckIds))
        return std::nullopt;
    // Repairable and non-repairable findings call for different conclusions, so they stay apart;
    // an unknown value conflicts with neither.
    if (repairabilityConflicts(repairabilityOf(a), repairabilityOf(b))) return std::nullopt;
    if (!confirmsCorruption(a) || !confirmsCorruption(b)) return std::nullopt;
    const bool dism = hasTag(a, "dism") || hasTag(b, "dism");
    const bool cbs = hasTag(a, "cbs") || hasTag(b, "cbs");
    // Evidence from both tools raises the confidence: a pair tagged "dism" on one side and "cbs"
    // on the other gets 99, two "dism" diagnoses get 97.
    return EvidenceMergeRuleMatch{dism && cbs ? 99.0 : 97.0,
                                  "DISM, CBS or the Component Store collector describe the same "
                                  "Windows Component Store corruption."};
}

} // namespace

EvidenceMergeRule componentStoreCorruptionMergeRule() {
    return {"evidence-merge.component-store.corruption",
            "Merge Component Store corruption evidence",
            "Combines DISM, Component Store and CBS diagnoses when they describe the same Windows "
            "servicing corruption.",
            300, match};
}

} // namespace telvora::rootcause

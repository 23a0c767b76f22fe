/*
 * Two rules read the same component-store health signal and differ in the state they accept,
 * "repairable" or "nonRepairable". As one state cannot equal both, at most one of them raises a
 * diagnosis for a given signal. Each fills a complete diagnosis and also names the weaker "DISM
 * could not verify" diagnoses it is meant to suppress.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/DurationTexts.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "signals/ComponentStoreHealthReader.h"

// The Component Store state reported by the component-store collector: one rule per state.
namespace telvora::rules {

namespace {

// These ids must match the ones set by the failed() helpers of the DISM CheckHealth and ScanHealth
// rules; renaming one there without changing it here would break the link. The timeout diagnoses
// are not listed.
const std::vector<std::string> suppressedDismFailures = {"diagnosis.componentStore.dismCheckFailed",
                                                         "diagnosis.componentStore.dismScanFailed"};

std::optional<model::Diagnosis> evaluateRepairable(const signals::SignalSet& signals) {
    // Binding to a const reference works whether the reader returns a reference or a value, as a
    // returned temporary then lives until the function ends.
    const auto& store = signals::readComponentStoreHealth(signals);
    // The comparison is between optionals, so a store without a state is simply unequal and yields
    // no diagnosis.
    if (!store || !store->hasRawData || store->state != std::optional<std::string>("repairable"))
        return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.componentStore.repairableCorruption";
    d.title = "Windows component store corruption detected";
    d.status = "problem";
    d.severity = "high";
    d.confidence = 96;
    d.summary =
        "DISM reports that the Windows component store is corrupted but can still be repaired.";
    d.probableCause = "Windows servicing files or component manifests are damaged or inconsistent.";
    d.userImpact = "Windows Update, optional features, system repairs, and future Windows upgrades "
                   "may fail until the component store is repaired.";
    d.recommendedAction =
        "Run DISM RestoreHealth, then validate the repair with SFC and another Telvora scan.";
    d.estimatedFixTime = "10–30 minutes";
    // Same remediation id as the repairable outcomes of the DISM rules and the CBS rule, so all of
    // them point to one repair action.
    d.remediationId = "componentStore.restoreHealth";
    d.relatedSignalIds = {store->id};
    d.category = "system";
    d.tags = {{"dism", "component-store", "component-store-corruption", "servicing",
               "windows-servicing", "repairable"}};
    // The second argument of textOr is the wording for this branch, such as "Repairable", which
    // agrees with the state already checked above.
    d.evidence = {
        {textEvidence(store->id, "DISM state", textOr(store->imageHealthState, "Repairable")),
         textEvidence(store->id, "Command", textOr(store->command, "CheckHealth")),
         boolEvidence(store->id, "Repair possible", true),
         textEvidence(store->id, "Duration", millisecondsText(store->durationMs))}};
    d.suppressesDiagnosisIds = suppressedDismFailures;
    return d;
}

// Follows the repairable variant with higher severity and confidence, but sets no remediation id:
// the advice is manual, and offering RestoreHealth would contradict a state that DISM calls not
// repairable.
std::optional<model::Diagnosis> evaluateNonRepairable(const signals::SignalSet& signals) {
    const auto& store = signals::readComponentStoreHealth(signals);
    if (!store || !store->hasRawData || store->state != std::optional<std::string>("nonRepairable"))
        return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.componentStore.nonRepairableCorruption";
    d.title = "Severe Windows component store corruption detected";
    d.status = "problem";
    d.severity = "critical";
    d.confidence = 98;
    d.summary = "DISM reports component store corruption that cannot be repaired automatically.";
    d.probableCause =
        "The Windows servicing store contains severely damaged or unavailable components.";
    d.userImpact = "Windows Update, system repair, optional features, and Windows upgrades may "
                   "remain blocked.";
    d.recommendedAction = "Review CBS and DISM logs, verify a valid repair source, and prepare an "
                          "in-place repair installation if required.";
    d.estimatedFixTime = "30–90 minutes";
    d.relatedSignalIds = {store->id};
    d.category = "system";
    d.tags = {{"dism", "component-store", "component-store-corruption", "servicing",
               "windows-servicing", "non-repairable"}};
    // Duration is not recorded here, unlike in the repairable variant.
    d.evidence = {
        {textEvidence(store->id, "DISM state", textOr(store->imageHealthState, "NonRepairable")),
         textEvidence(store->id, "Command", textOr(store->command, "CheckHealth")),
         boolEvidence(store->id, "Repair possible", false)}};
    // Both variants share one list, so a definite corruption result displaces the same two
    // failed-check diagnoses.
    d.suppressesDiagnosisIds = suppressedDismFailures;
    return d;
}

} // namespace

pipeline::CorrelationRule repairableCorruptionRule() {
    return {"rule.componentStore.repairableCorruption",
            "Repairable component store corruption",
            "Detects Windows component store corruption that DISM reports as repairable.",
            {signals::componentStoreHealthSignalId},
            evaluateRepairable};
}

// Registered under its own id but on the same signal as the repairable rule, so the two are
// evaluated independently.
pipeline::CorrelationRule nonRepairableCorruptionRule() {
    return {"rule.componentStore.nonRepairableCorruption",
            "Non-repairable component store corruption",
            "Detects severe Windows component store corruption that DISM cannot repair "
            "automatically.",
            {signals::componentStoreHealthSignalId},
            evaluateNonRepairable};
}

} // namespace telvora::rules

/*
 * Translates the result of the on-demand DISM ScanHealth analysis into a diagnosis, along the same
 * path as the CheckHealth rule: read the signal, classify it with dismOutcome, build, then add the
 * shared fields. It has its own signal id and diagnosis ids, so the results of the quick and the
 * deep check can stand side by side. The builders here keep to smaller evidence and carry the
 * "deep-analysis" tag.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/servicing/AnalysisOutcome.h"

namespace telvora::rules {

namespace {

// Only the signal id is taken from r, because a run that was cut off gives no finding to report;
// the evidence just names the analysis that was attempted.
model::Diagnosis timedOut(const signals::DismResultSignal& r) {
    model::Diagnosis d;
    d.id = "diagnosis.componentStore.dismScanTimedOut";
    d.title = "The deep Component Store analysis did not complete";
    d.status = "attention";
    d.severity = "low";
    d.confidence = 72;
    d.summary = "DISM ScanHealth exceeded the allowed deep-analysis time.";
    d.probableCause = "The servicing stack may be busy, blocked, or unusually slow.";
    d.userImpact = "Telvora could not complete the deeper Component Store validation.";
    d.recommendedAction = "Retry the deep analysis during a maintenance window and review "
                          "DISM/CBS logs if it times out again.";
    d.estimatedFixTime = "10–30 minutes";
    d.tags = {{"component-store", "dism", "diagnostic-timeout", "deep-analysis"}};
    d.evidence = {{textEvidence(r.id, "Analysis", "DISM ScanHealth")}};
    return d;
}

// Covers a command that ended in an execution error, so the store's condition stays open and the
// status is "attention" rather than "problem".
model::Diagnosis failed(const signals::DismResultSignal& r) {
    model::Diagnosis d;
    // Also named in the suppression list of the component store corruption rules, which relies on
    // this exact text.
    d.id = "diagnosis.componentStore.dismScanFailed";
    d.title = "DISM deep analysis could not verify the Component Store";
    d.status = "attention";
    d.severity = "medium";
    d.confidence = 80;
    d.summary = "DISM ScanHealth returned an execution error.";
    d.probableCause = "The servicing stack, permissions, or another Windows error prevented the "
                      "deep analysis from completing.";
    d.userImpact = "The deeper Component Store health state remains unconfirmed.";
    d.recommendedAction = "Review the DISM exit code and CBS/DISM logs, then retry the analysis "
                          "from an elevated session.";
    d.estimatedFixTime = "10–30 minutes";
    d.tags = {{"component-store", "dism", "servicing-failure", "deep-analysis"}};
    // Presence decides here: an exit code of 0 is written as a number, and "Unavailable" appears
    // only when no code was captured.
    d.evidence = {{r.exitCode ? numberEvidence(r.id, "Exit code", *r.exitCode)
                              : textEvidence(r.id, "Exit code", "Unavailable")}};
    return d;
}

// Handles both corruption outcomes. With nonRepairable true the result is critical, takes "30–90
// minutes" and has no remediation; with false it is high, takes "10–30 minutes" and offers
// RestoreHealth.
model::Diagnosis corrupted(const signals::DismResultSignal& r, bool nonRepairable) {
    model::Diagnosis d;
    d.id = nonRepairable ? "diagnosis.componentStore.dismScanNonRepairable"
                         : "diagnosis.componentStore.dismScanRepairable";
    d.title = nonRepairable
                  ? "Deep DISM analysis confirms non-repairable Component Store corruption"
                  : "Deep DISM analysis confirms repairable Component Store corruption";
    d.status = "problem";
    d.severity = nonRepairable ? "critical" : "high";
    // The highest confidence among the servicing rules, above the 99 of CheckHealth and the 96 and
    // 98 of the component store rules.
    d.confidence = 100;
    d.summary = nonRepairable ? "DISM ScanHealth confirms severe Component Store corruption that "
                                "cannot be repaired with the currently available servicing state."
                              : "DISM ScanHealth confirms Component Store corruption that Windows "
                                "considers repairable.";
    d.probableCause = "Windows servicing metadata, manifests, or component payloads are corrupted.";
    d.userImpact = "Windows Update, optional features, system repair, and future Windows upgrades "
                   "may fail until the servicing store is repaired.";
    d.recommendedAction = nonRepairable
                              ? "Validate a matching repair source and prepare an "
                                "in-place repair if the Component Store cannot be restored."
                              : "Run DISM RestoreHealth, then validate with SFC and "
                                "another Telvora scan.";
    d.estimatedFixTime = nonRepairable ? "30–90 minutes" : "10–30 minutes";
    // Uses the same remediation id as the other repairable findings, so several diagnoses can lead
    // to one action.
    if (!nonRepairable) d.remediationId = "componentStore.restoreHealth";
    // The last tag depends on the outcome, which lets the two kinds be told apart by tag as well
    // as by id.
    d.tags = {{"component-store", "component-store-corruption", "dism", "servicing",
               "servicing-failure", "deep-analysis",
               nonRepairable ? "non-repairable" : "repairable"}};
    d.evidence = {
        {textEvidence(r.id, "DISM analysis", "ScanHealth"),
         textEvidence(r.id, "DISM state", nonRepairable ? "Non-repairable" : "Repairable")}};
    return d;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    // The DISM reader is shared with the CheckHealth rule, and this id selects which of the two
    // results is read. It must be the same id that the rule declares below.
    auto result = signals::readDismResult(signals, signals::dismScanHealthSignalId);
    if (!result || !result->hasRawData) return std::nullopt;
    std::optional<model::Diagnosis> d;
    // The order of the cases has no effect; precedence between conflicting flags was already
    // decided in dismOutcome.
    switch (dismOutcome(*result)) {
    case AnalysisOutcome::timedOut:
        d = timedOut(*result);
        break;
    case AnalysisOutcome::failed:
        d = failed(*result);
        break;
    case AnalysisOutcome::nonRepairable:
        d = corrupted(*result, true);
        break;
    case AnalysisOutcome::repairable:
        d = corrupted(*result, false);
        break;
    // No diagnosis for a healthy or undetermined scan, nor for the SFC-only outcome violated.
    default:
        return std::nullopt;
    }
    // Set once for all builders. Each case that reaches this point has assigned d, which the
    // dereference depends on.
    d->relatedSignalIds = {result->id};
    d->category = "windowsUpdate";
    return d;
}

} // namespace

pipeline::CorrelationRule dismScanHealthRule() {
    return {"rule.componentStore.dismScanHealth",
            "DISM Component Store deep analysis",
            "Interprets the on-demand DISM ScanHealth result.",
            {signals::dismScanHealthSignalId},
            evaluate};
}

} // namespace telvora::rules

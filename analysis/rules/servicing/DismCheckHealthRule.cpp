/*
 * Translates the result of DISM CheckHealth into a diagnosis. The evaluate function reads the
 * signal, lets dismOutcome reduce it to one outcome, and hands it to the matching builder: timed
 * out, failed or corrupted. The builders leave the related signal and the category unset, and
 * evaluate adds them afterwards, so a new builder needs only its own fields.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/DurationTexts.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "rules/servicing/AnalysisOutcome.h"

namespace telvora::rules {

namespace {

// Tests whether a code is present, not its value, so an exit code of 0 is still shown as a number
// and only a missing one reads "Unavailable".
model::EvidenceItem exitCodeEvidence(const signals::DismResultSignal& r) {
    return r.exitCode ? numberEvidence(r.id, "Exit code", *r.exitCode)
                      : textEvidence(r.id, "Exit code", "Unavailable");
}

// Gives the row a readable text for an empty list instead of a blank value; several codes are
// joined by ", ".
std::string errorCodesText(const signals::DismResultSignal& r) {
    return r.errorCodes.empty() ? "None extracted" : joinTexts(r.errorCodes, ", ");
}

// A timeout says nothing about the store itself, hence the low severity, the "attention" status
// and the absence of a remediation id.
model::Diagnosis timedOut(const signals::DismResultSignal& r) {
    model::Diagnosis d;
    d.id = "diagnosis.componentStore.dismCheckTimedOut";
    d.title = "The Component Store health check did not complete";
    d.status = "attention";
    d.severity = "low";
    d.confidence = 70;
    d.summary = "DISM CheckHealth exceeded the allowed diagnostic time.";
    d.probableCause = "The servicing stack may be busy, blocked, or responding unusually slowly.";
    d.userImpact =
        "Telvora could not confirm the current Component Store state during the fast scan.";
    d.recommendedAction =
        "Run the extended Component Store analysis when maintenance time is available.";
    d.estimatedFixTime = "5–15 minutes";
    d.tags = {{"component-store", "dism", "diagnostic-timeout"}};
    d.evidence = {{boolEvidence(r.id, "Timeout", true)}};
    return d;
}

model::Diagnosis failed(const signals::DismResultSignal& r) {
    model::Diagnosis d;
    // The component store corruption rules name this id in their suppression list, so both places
    // must change together.
    d.id = "diagnosis.componentStore.dismCheckFailed";
    d.title = "DISM could not verify the Component Store";
    d.status = "attention";
    d.severity = "medium";
    d.confidence = 76;
    d.summary = "DISM CheckHealth returned an execution error.";
    d.probableCause = "The servicing command failed because of permissions, a servicing stack "
                      "issue, or another Windows error.";
    d.userImpact = "The Component Store health could not be confirmed.";
    d.recommendedAction = "Review the DISM exit code and retry the check from an elevated session.";
    d.estimatedFixTime = "5–15 minutes";
    d.tags = {{"component-store", "dism", "servicing-failure"}};
    d.evidence = {{exitCodeEvidence(r), textEvidence(r.id, "Error codes", errorCodesText(r))}};
    return d;
}

// One builder serves both kinds of corruption, and the flag picks id, severity, advice and time.
// The caller has already settled the outcome, so the flag is trusted rather than checked against
// r.
model::Diagnosis corrupted(const signals::DismResultSignal& r, bool nonRepairable) {
    model::Diagnosis d;
    d.id = nonRepairable ? "diagnosis.componentStore.dismNonRepairable"
                         : "diagnosis.componentStore.dismRepairable";
    d.title = nonRepairable ? "DISM reports non-repairable Component Store corruption"
                            : "DISM reports repairable Component Store corruption";
    d.status = "problem";
    d.severity = nonRepairable ? "critical" : "high";
    // One point below the 100 that the ScanHealth rule gives, as that rule reports on the deeper
    // analysis.
    d.confidence = 99;
    d.summary = nonRepairable
                    ? "Windows has marked the Component Store as corrupted and not "
                      "repairable with the currently available repair sources."
                    : "Windows has marked the Component Store as corrupted and repairable.";
    d.probableCause = "Windows servicing metadata or component payloads are corrupted.";
    d.userImpact = "Windows Update, optional features, system repairs, and cumulative update "
                   "installation may fail.";
    d.recommendedAction =
        nonRepairable ? "Use a matching Windows installation source or perform an in-place "
                        "repair after validating the operating system version."
                      : "Run DISM RestoreHealth, then validate the repair and rerun Telvora.";
    d.estimatedFixTime = nonRepairable ? "30–90 minutes" : "10–30 minutes";
    // RestoreHealth is offered only where DISM considers the store repairable; otherwise the field
    // stays unset.
    if (!nonRepairable) d.remediationId = "componentStore.restoreHealth";
    d.tags = {{"component-store", "component-store-corruption", "dism", "servicing",
               "servicing-failure"}};
    d.evidence = {
        {textEvidence(r.id, "DISM state", nonRepairable ? "Non-repairable" : "Repairable"),
         textEvidence(r.id, "Error codes", errorCodesText(r)),
         textEvidence(r.id, "Duration", millisecondsText(r.durationMs))}};
    // Assigns an explicitly empty list, so this diagnosis names no other one to suppress.
    d.suppressesDiagnosisIds = std::vector<std::string>{};
    return d;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto result = signals::readDismResult(signals, signals::dismCheckHealthSignalId);
    // A signal without raw data counts as no result at all, before any flag is looked at.
    if (!result || !result->hasRawData) return std::nullopt;
    std::optional<model::Diagnosis> d;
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
    // Healthy and undetermined results end here without a diagnosis. So does violated, which
    // dismOutcome never returns.
    default:
        return std::nullopt;
    }
    // The default branch has already returned, so d is certain to hold a value here. A case that
    // breaks without assigning it would make these lines invalid.
    d->relatedSignalIds = {result->id};
    d->category = "windowsUpdate";
    return d;
}

} // namespace

pipeline::CorrelationRule dismCheckHealthRule() {
    return {"rule.componentStore.dismCheckHealth",
            "DISM Component Store health",
            "Interprets the structured result of DISM CheckHealth.",
            {signals::dismCheckHealthSignalId},
            evaluate};
}

} // namespace telvora::rules

/*
 * Translates the result of SFC VerifyOnly into a diagnosis about protected system files. It
 * follows the pattern of the DISM rules but classifies with sfcOutcome, which has a single kind of
 * finding, violated, instead of repairable and non-repairable. The builders fill in the text and
 * evidence that differ, and evaluate adds the time estimate, signal id and category that all three
 * share.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/DurationTexts.h"
#include "rules/EvidenceItems.h"
#include "rules/servicing/AnalysisOutcome.h"

namespace telvora::rules {

namespace {

// An unfinished verification proves neither damage nor health, so it stays at low severity and
// suggests only a retry.
model::Diagnosis timedOut(const signals::SfcResultSignal& r) {
    model::Diagnosis d;
    d.id = "diagnosis.system.sfcVerifyTimedOut";
    d.title = "System file integrity verification did not complete";
    d.status = "attention";
    d.severity = "low";
    d.confidence = 72;
    d.summary = "SFC VerifyOnly exceeded the allowed deep-analysis time.";
    d.probableCause = "Windows Resource Protection may be busy or the verification is progressing "
                      "unusually slowly.";
    d.userImpact = "Telvora could not confirm the integrity of protected Windows system files.";
    d.recommendedAction = "Retry the integrity verification during a maintenance window.";
    d.tags = {{"sfc", "diagnostic-timeout", "deep-analysis"}};
    d.evidence = {{textEvidence(r.id, "Analysis", "SFC /VerifyOnly")}};
    return d;
}

// Rated above a timeout, medium against low and 80 against 72, because the command reported an
// error rather than merely running out of time.
model::Diagnosis failed(const signals::SfcResultSignal& r) {
    model::Diagnosis d;
    d.id = "diagnosis.system.sfcVerifyFailed";
    d.title = "SFC could not verify protected Windows system files";
    d.status = "attention";
    d.severity = "medium";
    d.confidence = 80;
    d.summary = "SFC VerifyOnly returned an execution error.";
    d.probableCause = "Windows Resource Protection, permissions, or the servicing stack prevented "
                      "verification from completing.";
    d.userImpact = "The integrity state of protected Windows system files remains unconfirmed.";
    d.recommendedAction = "Review the SFC result and CBS log, then retry from an elevated session.";
    d.tags = {{"sfc", "servicing-failure", "deep-analysis"}};
    // The exit code is dereferenced only when present; otherwise the row is kept with the text
    // "Unavailable".
    d.evidence = {{r.exitCode ? numberEvidence(r.id, "Exit code", *r.exitCode)
                              : textEvidence(r.id, "Exit code", "Unavailable")}};
    return d;
}

// The only outcome here with status "problem" and a remediation, since it is the only one that
// rests on an actual finding.
model::Diagnosis violated(const signals::SfcResultSignal& r) {
    model::Diagnosis d;
    d.id = "diagnosis.system.sfcIntegrityViolations";
    d.title = "Protected Windows system files have integrity violations";
    d.status = "problem";
    d.severity = "high";
    d.confidence = 96;
    d.summary = "SFC VerifyOnly detected integrity violations in protected Windows system files.";
    d.probableCause = "Protected Windows files have been modified, damaged, or cannot be validated "
                      "against their expected state.";
    d.userImpact = "Windows features, servicing operations, applications, or updates may behave "
                   "unpredictably until system file integrity is restored.";
    // The order in this advice matters: SFC takes its replacement files from the Component Store,
    // so a damaged store has to be repaired before Scannow can be relied on.
    d.recommendedAction = "If Component Store corruption is also present, repair it first with "
                          "DISM RestoreHealth. Then run SFC Scannow as a remediation and validate "
                          "the result.";
    // Points to the SFC repair, not to the RestoreHealth action used by the DISM rules.
    d.remediationId = "servicing.sfcScannow";
    d.tags = {{"sfc", "system-file-integrity", "system-file-corruption", "servicing",
               "servicing-failure", "deep-analysis"}};
    d.evidence = {{textEvidence(r.id, "SFC analysis", "VerifyOnly"),
                   boolEvidence(r.id, "Integrity violations", true),
                   textEvidence(r.id, "Duration", millisecondsText(r.durationMs))}};
    return d;
}

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto result = signals::readSfcResult(signals);
    // Both checks come before classification, so a missing or empty result ends quietly instead of
    // being reported as a failure.
    if (!result || !result->hasRawData) return std::nullopt;
    std::optional<model::Diagnosis> d;
    switch (sfcOutcome(*result)) {
    case AnalysisOutcome::timedOut:
        d = timedOut(*result);
        break;
    case AnalysisOutcome::failed:
        d = failed(*result);
        break;
    case AnalysisOutcome::violated:
        d = violated(*result);
        break;
    // Takes healthy and undetermined results, and also the two DISM corruption outcomes, which
    // sfcOutcome never returns.
    default:
        return std::nullopt;
    }
    // The estimate is the same for all three outcomes, so it is set here and would overwrite one
    // set in a builder. The category is "system", where the DISM rules use "windowsUpdate".
    d->estimatedFixTime = "10–30 minutes";
    d->relatedSignalIds = {result->id};
    d->category = "system";
    return d;
}

} // namespace

pipeline::CorrelationRule sfcVerifyOnlyRule() {
    return {"rule.system.sfcVerifyOnly",
            "Windows system file integrity",
            "Interprets the on-demand SFC VerifyOnly result without treating SFC as a repair "
            "action.",
            {signals::sfcResultSignalId},
            evaluate};
}

} // namespace telvora::rules

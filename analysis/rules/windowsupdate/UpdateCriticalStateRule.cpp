/*
 * Turns a "critical" status on the update signal into a general high-severity diagnosis. It names
 * possible causes only, since nothing but the status is examined, and it takes part in suppression
 * on both sides: it hides two milder update diagnoses and is itself hidden by the
 * disabled-dependency one.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/UpdateStatusReader.h"

namespace telvora::rules {

namespace {

// The collector's own verdict is enough; rawData is not needed.
std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& update = signals::readUpdateStatus(signals);
    if (!update || update->status != "critical") return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.criticalState";
    d.title = "Windows Update requires attention";
    d.status = "problem";
    d.severity = "high";
    d.confidence = 85;
    d.summary = "Windows Update reported a critical state that may prevent the PC from receiving "
                "or completing updates.";
    d.probableCause = "The Windows Update service may be unavailable, update components may be "
                      "unhealthy, or Windows may be unable to complete the update process.";
    d.userImpact =
        "The PC may miss security patches, reliability fixes, and important Windows updates.";
    d.recommendedAction = "Review the Windows Update state and verify that the Windows Update "
                          "service is running before resetting update components.";
    d.estimatedFixTime = "5–15 minutes";
    d.relatedSignalIds = {update->id};
    // The restart and stale-update diagnoses read the same update signal, so they could appear
    // beside this one. The ids are plain strings and must be changed together with the rules that
    // set them.
    d.suppressesDiagnosisIds = {
        {"diagnosis.windowsUpdate.pendingReboot", "diagnosis.windowsUpdate.staleUpdates"}};
    return d;
}

} // namespace

pipeline::CorrelationRule updateCriticalStateRule() {
    return {
        "rule.windowsUpdate.criticalState",
        "Windows Update critical state",
        "Detects a critical Windows Update signal not explained by a more specific update rule.",
        {signals::updateStatusSignalId},
        evaluate};
}

} // namespace telvora::rules

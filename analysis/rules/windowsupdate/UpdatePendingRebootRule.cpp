/*
 * Reports a restart that the update status signal marks as pending, using fixed texts and a fixed
 * confidence of 88. It is the least specific of the restart findings.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/UpdateStatusReader.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& update = signals::readUpdateStatus(signals);
    if (!update || !update->hasRawData || !update->pendingReboot) return std::nullopt;

    model::Diagnosis d;
    // Two other rules list this id for suppression: the detailed restart rule and the
    // critical-state rule. Renaming it here alone would leave their entries matching nothing, and
    // the restart could then be reported alongside them.
    d.id = "diagnosis.windowsUpdate.pendingReboot";
    d.title = "Windows Update is waiting for a restart";
    d.status = "attention";
    d.severity = "medium";
    d.confidence = 88;
    d.summary = "Windows has updates that require a restart to finish installing.";
    d.probableCause = "A previous update installation is incomplete until the PC restarts.";
    d.userImpact = "Security updates, driver changes, or system fixes may not be fully applied.";
    d.recommendedAction = "Restart the PC, then run Telvora again to confirm the update state.";
    d.estimatedFixTime = "2–5 minutes";
    d.relatedSignalIds = {update->id};
    return d;
}

} // namespace

pipeline::CorrelationRule updatePendingRebootRule() {
    return {"rule.windowsUpdate.pendingReboot",
            "Windows Update pending reboot",
            "Detects when Windows Update is waiting for a restart.",
            {signals::updateStatusSignalId},
            evaluate};
}

} // namespace telvora::rules

/*
 * Reports a machine whose last successful update is at least 30 days old, with a stronger result
 * from 60 days on. An unknown age gives no diagnosis.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/UpdateStatusReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& update = signals::readUpdateStatus(signals);
    if (!update || !update->hasRawData || !update->daysSinceLastSuccessfulUpdate)
        return std::nullopt;
    double days = *update->daysSinceLastSuccessfulUpdate;
    if (days < 30) return std::nullopt;
    // Both limits are inclusive: 29 days gives nothing, 30 to just under 60 gives medium with
    // confidence 75, and 60 gives high with 88. The flag also controls the remediation below, so
    // moving this limit changes when a reset is offered.
    bool old = days >= 60;

    model::Diagnosis d;
    d.id = "diagnosis.windowsUpdate.staleUpdates";
    d.title = "Windows has not been updated recently";
    d.status = "problem";
    d.severity = old ? "high" : "medium";
    d.confidence = old ? 88 : 75;
    d.summary = "The last detected successful update was " + text::numberText(days) + " days ago.";
    d.probableCause =
        "Windows Update may be paused, failing silently, or waiting for user/admin action.";
    d.userImpact = "The PC may miss security patches, reliability fixes, and driver updates.";
    d.recommendedAction =
        "Check Windows Update manually and reset update components if updates fail.";
    d.estimatedFixTime = "5–10 minutes";
    // Below 60 days the id stays unset, and only the manual advice is given.
    if (old) d.remediationId = "windowsUpdate.resetComponents";
    d.relatedSignalIds = {update->id};
    return d;
}

} // namespace

pipeline::CorrelationRule staleUpdatesRule() {
    return {"rule.windowsUpdate.staleUpdates",
            "Windows Update stale",
            "Detects machines without recent successful updates.",
            {signals::updateStatusSignalId},
            evaluate};
}

} // namespace telvora::rules

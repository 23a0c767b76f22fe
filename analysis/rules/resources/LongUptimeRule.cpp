/*
 * Reports a PC that has been running for two weeks or more without a restart. The uptime in days
 * is the only measure used, both to decide whether there is a finding and to set its severity.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/UptimeReader.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    auto uptime = signals::readUptime(signals);
    if (!uptime || !uptime->hasRawData) return std::nullopt;
    double days = uptime->uptimeDays;
    // Exactly 14 days already counts, and fractions are kept: 13.9 days gives nothing.
    if (days < 14) return std::nullopt;

    model::Diagnosis d;
    d.id = "diagnosis.system.longUptime";
    d.title = "System has not been restarted recently";
    d.status = "attention";
    // From 14 up to just under 30 days the severity is low, and from 30 days on it is medium.
    // Status and confidence stay the same in both cases.
    d.severity = days >= 30 ? "medium" : "low";
    d.confidence = 85;
    d.summary =
        "The PC has been running for " + text::numberText(days) + " days without a restart.";
    d.probableCause = "Fast startup, sleep mode, or user habits may prevent regular full restarts.";
    d.userImpact = "Pending updates, driver changes, and service issues may remain unresolved.";
    d.recommendedAction =
        "Restart the PC and re-run the scan to confirm whether the issue is resolved.";
    d.estimatedFixTime = "2–5 minutes";
    d.relatedSignalIds = {uptime->id};
    return d;
}

} // namespace

pipeline::CorrelationRule longUptimeRule() {
    return {"rule.system.longUptime",
            "Long system uptime",
            "Detects machines that have not been restarted recently.",
            {signals::uptimeSignalId},
            evaluate};
}

} // namespace telvora::rules

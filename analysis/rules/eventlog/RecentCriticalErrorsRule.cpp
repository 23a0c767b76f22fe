/*
 * Turns the system event signal into at most one diagnosis about recent system errors. The factory
 * at the end pairs the rule's id and texts with a file-local function that reads the signal, has
 * its error events classified and fills in the result. Two separate figures decide the outcome:
 * the signal's own critical count and the number of actionable events left after classification.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/eventlog/EventClassification.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& events = signals::readSystemEvents(signals);
    if (!events || !events->hasRawData) return std::nullopt;
    double critical = events->criticalCount;
    // The summary holds pointers into errorEvents, so events has to stay in scope for as long as
    // the summary is used.
    ClassificationSummary summary = summarizeEvents(events->errorEvents);
    // One critical event is enough by itself. Without one, four actionable events give nothing and
    // five give the medium form.
    if (critical == 0 && summary.actionableCount < 5) return std::nullopt;
    bool hasCritical = critical > 0;

    model::Diagnosis d;
    // RepeatedServiceTimeoutsRule.cpp lists this id as a plain string among those it suppresses,
    // so a rename must be made in both places.
    d.id = "diagnosis.eventLog.recentSystemErrors";
    d.title = hasCritical ? "Recent critical system errors were detected"
                          : "Several meaningful system errors were detected";
    d.status = "problem";
    d.severity = hasCritical ? "high" : "medium";
    d.confidence = hasCritical ? 84 : 76;
    d.summary = hasCritical
                    ? text::numberText(critical) + " critical event(s) were found in the last " +
                          text::numberText(events->days) + " days."
                    : text::numberText(static_cast<double>(summary.actionableCount)) +
                          " actionable system error event(s) were found; " +
                          text::numberText(static_cast<double>(summary.lowPriorityCount)) +
                          " lower-priority event(s) were ignored.";
    d.probableCause = "One or more Windows components, services, drivers, or network components "
                      "may be failing intermittently.";
    d.userImpact = "The PC may experience service failures, connectivity problems, slow startup, "
                   "or intermittent instability.";
    d.recommendedAction = "Review the classified event groups and investigate the most frequently "
                          "repeated actionable category first.";
    d.estimatedFixTime = "10–30 minutes";
    d.relatedSignalIds = {events->id};
    return d;
}

} // namespace

pipeline::CorrelationRule recentCriticalErrorsRule() {
    return {"rule.eventLog.recentCriticalErrors",
            "Recent critical system errors",
            "Detects meaningful critical or repeated system errors after excluding known "
            "low-priority noise.",
            {signals::systemEventsSignalId},
            evaluate};
}

} // namespace telvora::rules

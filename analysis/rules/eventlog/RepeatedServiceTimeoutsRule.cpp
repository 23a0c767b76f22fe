/*
 * Reports Windows services that repeatedly time out, using the error events of the system event
 * signal. One pass over the events counts those classified as service timeouts, tracks the newest
 * time and collects the service names found in their messages. The count decides whether there is
 * a finding, while the names only shape the wording of the probable cause.
 */
#include "pipeline/CorrelationRule.h"
#include "rules/EvidenceItems.h"
#include "rules/JoinedText.h"
#include "rules/NewestTime.h"
#include "rules/eventlog/EventClassification.h"
#include "rules/eventlog/ServiceNameExtraction.h"
#include "text/DistinctValues.h"
#include "text/NumberText.h"

namespace telvora::rules {

namespace {

std::optional<model::Diagnosis> evaluate(const signals::SignalSet& signals) {
    const auto& events = signals::readSystemEvents(signals);
    if (!events || !events->hasRawData) return std::nullopt;
    std::size_t timeouts = 0;
    NewestTime newest;
    std::vector<std::string> names;
    // A failing service logs the same message again and again: its name is read once.
    const std::string* previousMessage = nullptr;
    std::optional<std::string> previousName;
    for (const auto& event : events->errorEvents) {
        if (classifyEvent(event).classification != EventClass::serviceTimeout) continue;
        // Counted before the message is looked at, so an event without a text still adds to the
        // total and to the newest time.
        ++timeouts;
        newest.consider(event.timeCreated);
        if (!event.message) continue;
        // Compares the texts, not the addresses. The pointer refers into errorEvents, which is not
        // changed during the loop. A message that gave no name is remembered too, so its repeats
        // are not searched again.
        if (!previousMessage || *previousMessage != *event.message) {
            // For example, "waiting for the Print Spooler service to connect" gives "Print
            // Spooler".
            previousName = extractServiceName(*event.message);
            previousMessage = &*event.message;
        }
        if (previousName) names.push_back(*previousName);
    }
    if (timeouts < 2) return std::nullopt;
    // The loop adds a name for each event, so one service failing three times would otherwise be
    // listed three times.
    names = text::distinctValues(names);
    std::string nameList = names.empty() ? "one or more Windows services" : joinTexts(names, ", ");
    double count = static_cast<double>(timeouts);

    model::Diagnosis d;
    d.id = "diagnosis.eventLog.repeatedServiceTimeouts";
    d.title = "Several Windows services responded too slowly";
    d.status = "problem";
    d.severity = "medium";
    d.confidence = 88;
    d.summary = text::numberText(count) +
                " service timeout event(s) were detected during the last " +
                text::numberText(events->days) + " days.";
    d.probableCause = nameList + " did not start or respond within the Windows timeout period.";
    d.userImpact = "Affected applications or background services may start slowly, fail "
                   "intermittently, or delay Windows startup.";
    d.recommendedAction = "Review the affected services, confirm that their applications are "
                          "healthy, and restart or update them if the timeouts continue.";
    d.estimatedFixTime = "10–20 minutes";
    d.relatedSignalIds = {events->id};
    d.evidence = {
        {numberEvidence(events->id, "Service timeout occurrences", count, newest.text())}};
    // Must match the id set in RecentCriticalErrorsRule.cpp letter for letter.
    d.suppressesDiagnosisIds = {{"diagnosis.eventLog.recentSystemErrors"}};
    return d;
}

} // namespace

pipeline::CorrelationRule repeatedServiceTimeoutsRule() {
    return {"rule.eventLog.repeatedServiceTimeouts",
            "Repeated service timeouts",
            "Detects repeated Windows service startup or response timeouts.",
            {signals::systemEventsSignalId},
            evaluate};
}

} // namespace telvora::rules

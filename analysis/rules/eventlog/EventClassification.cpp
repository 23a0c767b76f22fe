/*
 * Sorts event log entries into classes by provider and event id, then tallies them for the rules.
 * Classification is a fixed series of tests with a confidence for each match and a fallback class
 * for the rest. The summary keeps each event with its result in input order, and the totals are
 * computed from the per-class counts once the loop is done.
 */
#include "rules/eventlog/EventClassification.h"

namespace telvora::rules {

std::string_view eventClassName(EventClass c) {
    switch (c) {
    case EventClass::unexpectedShutdown:
        return "unexpectedShutdown";
    case EventClass::critical:
        return "critical";
    case EventClass::serviceTimeout:
        return "serviceTimeout";
    case EventClass::windowsUpdateFailure:
        return "windowsUpdateFailure";
    case EventClass::network:
        return "network";
    case EventClass::hardware:
        return "hardware";
    case EventClass::lowPriority:
        return "lowPriority";
    case EventClass::other:
        return "other";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "other";
}

EventClassification classifyEvent(const signals::EventEntry& event) {
    std::string_view provider = event.providerName ? std::string_view(*event.providerName) : "";
    // A missing id becomes 0, which none of the id tests accept; tests on the provider alone can
    // still match.
    double id = event.id.value_or(0);
    if (provider == "EventLog" && id == 6008) return {EventClass::unexpectedShutdown, 99};
    if (provider == "Microsoft-Windows-Kernel-Power" && id == 41) return {EventClass::critical, 96};
    if (provider == "Microsoft-Windows-WHEA-Logger") return {EventClass::hardware, 97};
    if (provider == "Microsoft-Windows-WindowsUpdateClient" && id == 20)
        return {EventClass::windowsUpdateFailure, 95};
    if (provider == "Service Control Manager" && (id == 7000 || id == 7009 || id == 7011))
        return {EventClass::serviceTimeout, 92};
    if (provider == "Microsoft-Windows-DistributedCOM" && id == 10010)
        return {EventClass::lowPriority, 82};
    if (provider == "Microsoft-Windows-HAL" && id == 21) return {EventClass::lowPriority, 75};
    if (provider == "Tcpip" || provider == "Microsoft-Windows-NDIS")
        return {EventClass::network, 84};
    return {EventClass::other, 60};
}

ClassificationSummary summarizeEvents(const std::vector<signals::EventEntry>& events) {
    ClassificationSummary summary;
    summary.events.reserve(events.size());
    for (const auto& event : events) {
        EventClassification c = classifyEvent(event);
        // Only the address of the event is stored, so the caller's vector must outlive the summary
        // and must not reallocate.
        summary.events.push_back({&event, c});
        // The enumerator's value is the index, so counts needs a slot for each class.
        ++summary.counts[static_cast<std::size_t>(c.classification)];
    }
    // The class "other" enters neither total: one unexpected shutdown, one low-priority event and
    // one unmatched event give 1 actionable and 1 low-priority out of 3.
    summary.actionableCount =
        summary.count(EventClass::unexpectedShutdown) + summary.count(EventClass::critical) +
        summary.count(EventClass::serviceTimeout) +
        summary.count(EventClass::windowsUpdateFailure) + summary.count(EventClass::network) +
        summary.count(EventClass::hardware);
    summary.lowPriorityCount = summary.count(EventClass::lowPriority);
    return summary;
}

} // namespace telvora::rules

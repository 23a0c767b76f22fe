/*
 * Converts the raw JSON of the application reliability signal into typed structs.
 * readApplicationReliability finds the signal, lets readHeader fill the common part, then copies
 * the totals and walks the applications, each of which brings its own nested list of recent
 * failures.
 */
#include "signals/ApplicationReliabilityReader.h"

namespace telvora::signals {

namespace {

ApplicationFailureEvent readEvent(const json::Value& entry) {
    ApplicationFailureEvent e;
    e.kind = textAt(entry, "kind");
    e.observedAt = textAt(entry, "observedAt");
    e.provider = textAt(entry, "provider");
    e.eventId = numberAt(entry, "eventId");
    e.applicationName = textAt(entry, "applicationName");
    e.applicationVersion = textAt(entry, "applicationVersion");
    e.faultingModule = textAt(entry, "faultingModule");
    e.exceptionCode = textAt(entry, "exceptionCode");
    return e;
}

ApplicationEntry readApplication(const json::Value& entry) {
    ApplicationEntry a;
    a.applicationName = textAt(entry, "applicationName");
    // Missing counts become 0 so that they can be compared or added without a check; the texts
    // below stay absent instead.
    a.failureCount = numberAt(entry, "failureCount").value_or(0);
    a.crashCount = numberAt(entry, "crashCount").value_or(0);
    a.hangCount = numberAt(entry, "hangCount").value_or(0);
    a.sameSignatureCount = numberAt(entry, "sameSignatureCount").value_or(0);
    a.firstObservedAt = textAt(entry, "firstObservedAt");
    a.latestObservedAt = textAt(entry, "latestObservedAt");
    a.latestFaultingModule = textAt(entry, "latestFaultingModule");
    a.latestExceptionCode = textAt(entry, "latestExceptionCode");
    for (const auto& event : arrayAt(entry, "recentEvents"))
        a.recentEvents.push_back(readEvent(event));
    return a;
}

} // namespace

std::optional<ApplicationReliabilitySignal> readApplicationReliability(const SignalSet& signals) {
    const model::Signal* signal = signals.find(applicationReliabilitySignalId);
    // Two kinds of missing are kept apart: no signal gives nullopt, while a signal without usable
    // raw data gives a result with its header and default values.
    if (!signal) return std::nullopt;
    ApplicationReliabilitySignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // The fallback of 7 days repeats the default in the struct; change both together.
    out.observationWindowDays = numberAt(*raw, "observationWindowDays").value_or(7);
    // These three totals stay optional, so a caller can tell "not reported" from a reported 0. The
    // repeated count below cannot make that distinction.
    out.crashCount = numberAt(*raw, "crashCount");
    out.hangCount = numberAt(*raw, "hangCount");
    out.affectedApplicationCount = numberAt(*raw, "affectedApplicationCount");
    out.repeatedApplicationCount = numberAt(*raw, "repeatedApplicationCount").value_or(0);
    for (const auto& entry : arrayAt(*raw, "applications"))
        out.applications.push_back(readApplication(entry));
    return out;
}

} // namespace telvora::signals

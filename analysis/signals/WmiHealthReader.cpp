/*
 * Flattens the nested WMI health payload into one record: service, repository and query details
 * come from sub-objects, the rest from the top level. The signal set caches the record, so
 * readOnce runs once per set.
 */
#include "signals/WmiHealthReader.h"

namespace telvora::signals {

namespace {

std::optional<WmiHealthSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(wmiHealthSignalId);
    if (!signal) return std::nullopt;
    WmiHealthSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // When a sub-object is missing or is not an object, its members stay untouched in the record
    // and reading goes on with the next one.
    if (const json::Value* service = objectAt(*raw, "service")) {
        out.serviceState = textAt(*service, "state");
        out.serviceStartMode = textAt(*service, "startMode");
        out.serviceRunning = boolAt(*service, "running");
        out.serviceDisabled = boolAt(*service, "disabled");
    }
    if (const json::Value* repository = objectAt(*raw, "repository"))
        out.repositoryState = textAt(*repository, "state");
    if (const json::Value* query = objectAt(*raw, "cimv2Query")) {
        out.cimv2QuerySuccess = boolAt(*query, "success");
        out.cimv2QueryLatencyMs = numberAt(*query, "latencyMs");
    }
    out.slowQuery = isTrueAt(*raw, "slowQuery");
    // Comes from the payload and is not recounted from the namespaces read below.
    out.namespaceFailureCount = numberAt(*raw, "namespaceFailureCount").value_or(0);
    for (const auto& entry : arrayAt(*raw, "namespaces")) {
        WmiNamespace ns;
        ns.name = textAt(entry, "namespace");
        ns.accessible = boolAt(entry, "accessible");
        ns.latencyMs = numberAt(entry, "latencyMs");
        ns.error = textAt(entry, "error");
        out.namespaces.push_back(std::move(ns));
    }
    out.recentErrorCount = numberAt(*raw, "recentErrorCount");
    // Only the length is kept. A missing list gives 0 while recentErrorCount stays absent, so the
    // two are stored apart and may disagree.
    out.recentErrorsLength = arrayAt(*raw, "recentErrors").size();
    return out;
}

} // namespace

const std::optional<WmiHealthSignal>& readWmiHealth(const SignalSet& signals) {
    // Later calls on the same set return this first reading, including an empty one.
    return signals.remember(readOnce);
}

} // namespace telvora::signals

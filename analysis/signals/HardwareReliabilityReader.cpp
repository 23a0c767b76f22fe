/*
 * Converts hardware error and storage reliability data from raw JSON into typed counts and two
 * event lists. Both lists go through readEvents, which differs between them only in the key it is
 * given.
 */
#include "signals/HardwareReliabilityReader.h"

namespace telvora::signals {

namespace {

// Storage events lack the message, device and component, so those fields simply stay absent. Input
// order is kept.
std::vector<HardwareEvent> readEvents(const json::Value& raw, const char* key) {
    std::vector<HardwareEvent> out;
    for (const auto& entry : arrayAt(raw, key)) {
        HardwareEvent e;
        e.observedAt = textAt(entry, "observedAt");
        e.provider = textAt(entry, "provider");
        e.eventId = numberAt(entry, "eventId");
        e.message = textAt(entry, "message");
        e.primaryDeviceName = textAt(entry, "primaryDeviceName");
        e.component = textAt(entry, "component");
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

std::optional<HardwareReliabilitySignal> readHardwareReliability(const SignalSet& signals) {
    const model::Signal* signal = signals.find(hardwareReliabilitySignalId);
    if (!signal) return std::nullopt;
    HardwareReliabilitySignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // Counts missing from the raw data become 0, so a 0 may mean none found or none reported. They
    // are not checked against the event lists read below.
    out.uncorrectedWheaCount = numberAt(*raw, "uncorrectedWheaCount").value_or(0);
    out.correctedWheaCount = numberAt(*raw, "correctedWheaCount").value_or(0);
    out.wheaLast7d = numberAt(*raw, "wheaLast7d").value_or(0);
    out.wheaLast24h = numberAt(*raw, "wheaLast24h").value_or(0);
    out.storageReliabilityLast7d = numberAt(*raw, "storageReliabilityLast7d").value_or(0);
    out.wheaEvents = readEvents(*raw, "wheaEvents");
    out.storageEvents = readEvents(*raw, "storageEvents");
    return out;
}

} // namespace telvora::signals

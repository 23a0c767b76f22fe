/*
 * Reads the recent System log events into three lists, plus a day span and a critical count.
 * Elements of the lists are converted by readEventEntry, which is also callable from outside, and
 * the assembled record is cached in the signal set.
 */
#include "signals/SystemEventsReader.h"

namespace telvora::signals {

EventEntry readEventEntry(const json::Value& entry) {
    EventEntry e;
    e.providerName = textAt(entry, "providerName");
    e.id = numberAt(entry, "id");
    e.timeCreated = textAt(entry, "timeCreated");
    e.message = textAt(entry, "message");
    return e;
}

namespace {

std::vector<EventEntry> readEvents(const json::Value& raw, const char* key) {
    std::vector<EventEntry> out;
    const json::Array& entries = arrayAt(raw, key);
    // One entry is added per element, so the final size is known up front.
    out.reserve(entries.size());
    for (const auto& entry : entries)
        out.push_back(readEventEntry(entry));
    return out;
}

} // namespace

namespace {

std::optional<SystemEventsSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(systemEventsSignalId);
    if (!signal) return std::nullopt;
    SystemEventsSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // Repeats the default of the record's own member; change both together, or a missing payload
    // and a missing member would give different spans.
    out.days = numberAt(*raw, "days").value_or(7);
    // Read from the payload, not counted from the lists below.
    out.criticalCount = numberAt(*raw, "criticalCount").value_or(0);
    out.errorEvents = readEvents(*raw, "errorEvents");
    out.warningEvents = readEvents(*raw, "warningEvents");
    out.successfulUpdateEvents = readEvents(*raw, "successfulUpdateEvents");
    return out;
}

} // namespace

const std::optional<SystemEventsSignal>& readSystemEvents(const SignalSet& signals) {
    // The result, empty or not, is stored under this function's address and shared by later calls
    // on the same set.
    return signals.remember(readOnce);
}

} // namespace telvora::signals

/*
 * Converts the recent-changes signal into a record with an observation window and a filtered list
 * of changes.
 */
#include "signals/RecentChangesReader.h"

namespace telvora::signals {

std::optional<RecentChangesSignal> readRecentChanges(const SignalSet& signals) {
    const model::Signal* signal = signals.find(recentChangesSignalId);
    if (!signal) return std::nullopt;
    RecentChangesSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // The fallback of 14 covers an absent or unusable value only; an explicit 0 is kept.
    out.observationWindowDays = numberAt(*raw, "observationWindowDays").value_or(14);
    for (const auto& entry : arrayAt(*raw, "changes")) {
        std::optional<std::string> observedAt = textAt(entry, "observedAt");
        // An entry needs a text observedAt: {"kind":"x","observedAt":5} is dropped whole, so the
        // list can be shorter than the payload's. The text is not parsed, and an empty string
        // passes.
        if (!observedAt) continue;
        RecentChange change;
        change.kind = textAt(entry, "kind").value_or("");
        change.observedAt = std::move(*observedAt);
        change.title = textAt(entry, "title");
        change.description = textAt(entry, "description");
        change.entity = textAt(entry, "entity");
        change.provider = textAt(entry, "provider");
        change.eventId = numberAt(entry, "eventId");
        out.changes.push_back(std::move(change));
    }
    return out;
}

} // namespace telvora::signals

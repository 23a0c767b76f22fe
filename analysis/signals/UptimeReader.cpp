/*
 * Reads the uptime in days from its signal; a record with 0 days can also mean that the payload or
 * the number was missing.
 */
#include "signals/UptimeReader.h"

namespace telvora::signals {

std::optional<UptimeSignal> readUptime(const SignalSet& signals) {
    const model::Signal* signal = signals.find(uptimeSignalId);
    if (!signal) return std::nullopt;
    UptimeSignal out;
    if (const json::Value* raw = readHeader(*signal, out))
        out.uptimeDays = numberAt(*raw, "uptimeDays").value_or(0);
    return out;
}

} // namespace telvora::signals

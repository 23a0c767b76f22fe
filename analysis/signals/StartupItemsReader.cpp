/*
 * Reads the startup item count from its signal; without a payload the header is still filled and
 * count keeps its default of 0.
 */
#include "signals/StartupItemsReader.h"

namespace telvora::signals {

std::optional<StartupItemsSignal> readStartupItems(const SignalSet& signals) {
    const model::Signal* signal = signals.find(startupItemsSignalId);
    if (!signal) return std::nullopt;
    StartupItemsSignal out;
    if (const json::Value* raw = readHeader(*signal, out))
        out.count = numberAt(*raw, "count").value_or(0);
    return out;
}

} // namespace telvora::signals

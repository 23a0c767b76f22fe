/*
 * Reads physical memory use as a percentage and shares the reading through the signal set.
 */
#include "signals/MemoryUsageReader.h"

namespace telvora::signals {

namespace {

std::optional<MemoryUsageSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(memoryUsageSignalId);
    if (!signal) return std::nullopt;
    MemoryUsageSignal out;
    // Without raw data the percentage stays absent, yet the signal is still returned with its
    // header.
    if (const json::Value* raw = readHeader(*signal, out))
        out.memoryUsagePercent = numberAt(*raw, "memoryUsagePercent");
    return out;
}

} // namespace

const std::optional<MemoryUsageSignal>& readMemoryUsage(const SignalSet& signals) {
    return signals.remember(readOnce);
}

} // namespace telvora::signals

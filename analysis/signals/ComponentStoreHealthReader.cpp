/*
 * Reads the component store state from raw JSON and shares that one reading among callers through
 * the signal set. readOnce does the conversion; the public function only hands it to remember.
 */
#include "signals/ComponentStoreHealthReader.h"

namespace telvora::signals {

namespace {

std::optional<ComponentStoreHealthSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(componentStoreHealthSignalId);
    if (!signal) return std::nullopt;
    ComponentStoreHealthSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.state = textAt(*raw, "state");
    out.imageHealthState = textAt(*raw, "imageHealthState");
    out.command = textAt(*raw, "command");
    out.durationMs = numberAt(*raw, "durationMs");
    return out;
}

} // namespace

const std::optional<ComponentStoreHealthSignal>&
readComponentStoreHealth(const SignalSet& signals) {
    // Returning a reference relies on remember keeping the result after this call ends.
    return signals.remember(readOnce);
}

} // namespace telvora::signals

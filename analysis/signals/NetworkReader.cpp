/*
 * Reads three network counts from raw JSON and shares the result through the signal set.
 */
#include "signals/NetworkReader.h"

namespace telvora::signals {

namespace {

std::optional<NetworkSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(networkSignalId);
    if (!signal) return std::nullopt;
    NetworkSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // A count missing from the raw data becomes 0, as if no adapter, address configuration or DNS
    // server were present.
    out.activeAdapterCount = numberAt(*raw, "activeAdapterCount").value_or(0);
    out.ipv4ConfigurationCount = numberAt(*raw, "ipv4ConfigurationCount").value_or(0);
    out.dnsServerCount = numberAt(*raw, "dnsServerCount").value_or(0);
    return out;
}

} // namespace

const std::optional<NetworkSignal>& readNetwork(const SignalSet& signals) {
    return signals.remember(readOnce);
}

} // namespace telvora::signals

#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>

namespace telvora::signals {

inline constexpr const char* networkSignalId = "network.basicConnectivity";

// The per-interface list is a view concern and is not read here.
struct NetworkSignal : SignalHeader {
    double activeAdapterCount = 0;
    double ipv4ConfigurationCount = 0;
    double dnsServerCount = 0;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<NetworkSignal>& readNetwork(const SignalSet& signals);

} // namespace telvora::signals

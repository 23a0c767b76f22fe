#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>

namespace telvora::signals {

inline constexpr const char* uptimeSignalId = "system.uptime";

struct UptimeSignal : SignalHeader {
    double uptimeDays = 0;
};

// Nothing when the scan has no such signal.
std::optional<UptimeSignal> readUptime(const SignalSet& signals);

} // namespace telvora::signals

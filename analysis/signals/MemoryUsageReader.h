#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>

namespace telvora::signals {

inline constexpr const char* memoryUsageSignalId = "memory.physical.usage";

struct MemoryUsageSignal : SignalHeader {
    // Kept absent: the single-resource rule reads it as 0, the pressure probe needs a number.
    std::optional<double> memoryUsagePercent;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<MemoryUsageSignal>& readMemoryUsage(const SignalSet& signals);

} // namespace telvora::signals

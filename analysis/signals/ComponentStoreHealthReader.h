#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>

namespace telvora::signals {

inline constexpr const char* componentStoreHealthSignalId = "componentStore.health";

struct ComponentStoreHealthSignal : SignalHeader {
    std::optional<std::string> state; // "repairable" and "nonRepairable" are acted on
    std::optional<std::string> imageHealthState;
    std::optional<std::string> command; // texts read it as "CheckHealth" when absent
    std::optional<double> durationMs;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<ComponentStoreHealthSignal>& readComponentStoreHealth(const SignalSet& signals);

} // namespace telvora::signals

#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>

namespace telvora::signals {

inline constexpr const char* updateStatusSignalId = "windowsUpdate.status";

struct UpdateStatusSignal : SignalHeader {
    bool pendingReboot = false;                          // only true counts
    std::optional<double> daysSinceLastSuccessfulUpdate; // absent when none is known
    std::optional<std::string> lastSuccessfulUpdateDate;
    // Only an explicit false means "missing": absence does not establish it.
    std::optional<bool> updateServiceExists;
    std::optional<std::string> updateServiceStartType;
    std::optional<bool> updateServiceRunning;
    std::optional<std::string> updateServiceStatus;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<UpdateStatusSignal>& readUpdateStatus(const SignalSet& signals);

} // namespace telvora::signals

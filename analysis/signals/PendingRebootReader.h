/*
 * Declares the record and the reader for the pending-reboot signal.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* pendingRebootSignalId = "windowsUpdate.pendingReboot";

struct PendingRebootSignal : SignalHeader {
    bool pending = false; // only true counts
    std::vector<std::string> reasons;
};

// An empty result means no signal has the id; a record with hasRawData false means the members
// still hold their defaults.
std::optional<PendingRebootSignal> readPendingReboot(const SignalSet& signals);

} // namespace telvora::signals

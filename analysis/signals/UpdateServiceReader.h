#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* updateServiceSignalPrefix = "windowsUpdate.service.";

// One Windows Update dependency service. Members stay absent when the collector left them out:
// the rules distinguish "not established" from false.
struct UpdateServiceSignal : SignalHeader {
    std::string name; // the signal's own name
    std::optional<std::string> serviceName;
    std::optional<std::string> displayName;
    std::optional<bool> exists;
    std::optional<bool> mustExist;
    std::optional<bool> disabled;
    std::optional<std::string> startMode;
    std::optional<std::string> state;
};

// Every signal of the family, in payload order, whatever the service name.
std::vector<UpdateServiceSignal> readUpdateServices(const SignalSet& signals);

} // namespace telvora::signals

/*
 * Data shapes for the state of critical Windows services: a reported problem count beside the
 * services themselves, whose texts stay absent when not given.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* criticalServicesSignalId = "services.critical.status";

struct CriticalService {
    std::optional<std::string> name;
    std::optional<std::string> status;    // "NotFound" means missing
    std::optional<std::string> startType; // "Disabled" is tested
};

struct CriticalServicesSignal : SignalHeader {
    // Starts at 0, which also stands for a count that was not reported.
    double problemCount = 0;
    std::vector<CriticalService> services;
};

std::optional<CriticalServicesSignal> readCriticalServices(const SignalSet& signals);

} // namespace telvora::signals

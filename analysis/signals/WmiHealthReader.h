#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* wmiHealthSignalId = "wmi.health";

struct WmiNamespace {
    std::optional<std::string> name; // the member "namespace"
    std::optional<bool> accessible;
    std::optional<double> latencyMs;
    std::optional<std::string> error;
};

struct WmiHealthSignal : SignalHeader {
    std::optional<std::string> serviceState;
    std::optional<std::string> serviceStartMode;
    std::optional<bool> serviceRunning;  // only false counts as stopped
    std::optional<bool> serviceDisabled; // only true counts as disabled
    std::optional<std::string> repositoryState;
    std::optional<bool> cimv2QuerySuccess; // only false counts as failure
    std::optional<double> cimv2QueryLatencyMs;
    bool slowQuery = false; // only true counts
    double namespaceFailureCount = 0;
    std::vector<WmiNamespace> namespaces;
    // Absent reads differently by reader: 0 in the rules, the list length in the view.
    std::optional<double> recentErrorCount;
    std::size_t recentErrorsLength = 0;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<WmiHealthSignal>& readWmiHealth(const SignalSet& signals);

} // namespace telvora::signals

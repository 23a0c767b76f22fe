#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* dismCheckHealthSignalId = "componentStore.dism.checkHealth";
inline constexpr const char* dismScanHealthSignalId = "componentStore.dism.scanHealth";

// The structured result of a DISM analysis, quick or deep. Flags count only when JSON true.
struct DismResultSignal : SignalHeader {
    std::optional<std::string> state;
    bool healthy = false;
    bool timedOut = false;
    bool repairable = false;
    bool nonRepairable = false;
    std::optional<double> exitCode;
    std::vector<std::string> errorCodes; // quick check only
    std::optional<double> durationMs;    // quick check only
};

// signalId is one of the two ids above.
std::optional<DismResultSignal> readDismResult(const SignalSet& signals, const char* signalId);

} // namespace telvora::signals

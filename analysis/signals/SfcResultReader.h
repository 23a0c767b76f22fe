#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>

namespace telvora::signals {

inline constexpr const char* sfcResultSignalId = "system.sfc.verifyOnly";

// The structured result of the system file verification. Flags count only when JSON true.
struct SfcResultSignal : SignalHeader {
    std::optional<std::string> state;
    bool healthy = false;
    bool timedOut = false;
    bool integrityViolations = false;
    std::optional<double> exitCode;
    std::optional<double> durationMs;
};

std::optional<SfcResultSignal> readSfcResult(const SignalSet& signals);

} // namespace telvora::signals

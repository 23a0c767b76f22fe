#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* pantherAnalysisSignalId = "upgrade.panther.analysis";

struct PantherLog {
    std::optional<std::string> path;
    std::optional<std::string> lastWriteTime; // kept as written
};

struct PantherAnalysisSignal : SignalHeader {
    std::optional<std::string> state;
    // Trimmed values, blank ones dropped, most relevant first.
    std::vector<std::string> errorCodes;
    std::vector<std::string> phases;
    std::vector<std::string> operations;
    std::vector<std::string> drivers;
    std::vector<std::string> infFiles;
    // Each flag counts only when JSON true.
    bool driverFailure = false;
    bool insufficientStorage = false;
    bool compatibilityBlock = false;
    bool servicingFailure = false;
    bool rollbackDetected = false;
    double failureLineCount = 0;
    std::vector<PantherLog> analyzedLogs; // newest first
};

std::optional<PantherAnalysisSignal> readPantherAnalysis(const SignalSet& signals);

} // namespace telvora::signals

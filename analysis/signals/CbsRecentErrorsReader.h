#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"
#include "signals/ValueCountList.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* cbsRecentErrorsSignalId = "servicing.cbs.recentErrors";

struct CbsRecentErrorsSignal : SignalHeader {
    std::optional<std::string> state; // "recentFailures" when actionable failures were found
    double relevantLineCount = 0;
    std::optional<std::string> latestRelevantAt; // kept as written
    // Each flag counts only when exactly true.
    bool corruptionIndicators = false;
    bool repairSourceMissing = false;
    bool systemFileRepairFailure = false;
    bool recurringErrors = false;
    // Cleaned value-count lists, most frequent first as the collector wrote them.
    std::vector<ValueCount> errorCodes;
    std::vector<ValueCount> packages;
    std::vector<ValueCount> kbArticles;
    std::vector<ValueCount> affectedFiles;
    std::vector<ValueCount> recurringSignatures;
};

std::optional<CbsRecentErrorsSignal> readCbsRecentErrors(const SignalSet& signals);

} // namespace telvora::signals

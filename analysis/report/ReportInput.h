#pragma once

#include "comparison/ScanComparison.h"
#include "model/AnalysisResult.h"
#include "report/RemediationSession.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::report {

struct ReportInput {
    model::AnalysisResult scan;
    std::optional<comparison::ScanComparison> comparison;
    std::string language;    // "fr" gives French; anything else English
    std::string generatedAt; // ISO date-time given by the caller: the report reads no clock
    std::vector<RemediationSession> remediationSessions;
    // The endpoint simulator answered the scan; the analysis result itself has no such member.
    bool simulated = false;

    bool french() const { return language == "fr"; }
};

} // namespace telvora::report

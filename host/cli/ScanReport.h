#pragma once

#include "platform/Result.h"

#include <optional>
#include <string>

namespace telvora::cli {

// What the report of a new scan needs from the store, read before the scan is recorded (the
// latest stored scan is then still the one before it).
struct ScanReportContext {
    std::optional<std::string> previousAnalysisJson;
    std::string sessionsJson = "[]";
};

ScanReportContext readScanReportContext(const std::string& targetComputerName);

// The PDF of the new scan, compared with the one before it when both can be compared; returns
// the saved path.
host::Result<std::string> exportScanReport(const std::string& analysisJson,
                                           const ScanReportContext& context,
                                           const std::string& language, bool simulated);

} // namespace telvora::cli

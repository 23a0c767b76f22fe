#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::cli {

// One report of an analysis from the terminal, made the way the app makes it.
struct ReportExportRequest {
    std::string analysisJson;
    std::optional<std::string> comparisonJson; // ScanComparison
    std::string sessionsJson = "[]";           // RemediationSession list
    std::string locale = "en";
    // The scan was answered by the endpoint simulator: the report says so under its title.
    bool simulated = false;
    bool pdf = true;
    // Without it the report goes to the report directory under its generated name.
    std::optional<std::filesystem::path> out;
};

// Builds, saves and records the report; returns the saved path.
host::Result<std::string> exportReport(const ReportExportRequest& request);

} // namespace telvora::cli

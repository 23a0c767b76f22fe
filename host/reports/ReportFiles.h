#pragma once

#include "../platform/Result.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace telvora::host {

// The PDF and HTML reports in the directory, newest first (`ReportFileEntry` objects);
// an absent directory lists as empty and is not created.
Result<nlohmann::ordered_json> listReports(const std::filesystem::path& directory);

// Opens a report in the desktop shell, but only a file that resolves inside the directory.
Result<std::monostate> openReport(const std::filesystem::path& directory, std::string_view path);

Result<std::monostate> openReportsFolder(const std::filesystem::path& directory);

// Writes the HTML under its normalised name and returns the full path.
Result<std::string> saveHtmlReport(const std::filesystem::path& directory,
                                   std::string_view fileName, std::string_view content);

// The returned path text (invalid characters replaced).
std::string displayPath(const std::filesystem::path& path);

} // namespace telvora::host

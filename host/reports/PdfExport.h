#pragma once

#include "../platform/Result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

struct PdfExportSettings {
    std::function<std::optional<std::filesystem::path>()> findBrowser;
    // Where the fresh browser profile of each export is made.
    std::function<Result<std::filesystem::path>()> profileFolder;
    int readinessChecks = 50;
    std::chrono::milliseconds readinessPause{100};
};

PdfExportSettings defaultPdfExportSettings();

// Prints the HTML document to "{name}.pdf" in the report directory with the headless
// browser and returns the PDF's full path.
Result<std::string> savePdfReport(const std::filesystem::path& directory, std::string_view fileName,
                                  std::string_view content,
                                  const PdfExportSettings& settings = defaultPdfExportSettings());

// The browser's arguments, in order, ending with the file URL of the source.
std::vector<std::string> pdfBrowserArguments(const std::filesystem::path& profile,
                                             const std::filesystem::path& pdf,
                                             const std::filesystem::path& source);

} // namespace telvora::host

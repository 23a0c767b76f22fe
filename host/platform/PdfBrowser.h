#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvora::host {

// The headless browser that prints a report to PDF: Microsoft Edge on Windows; elsewhere
// TELVORA_PDF_BROWSER, else Chromium or Chrome on PATH.
std::optional<std::filesystem::path> findPdfBrowser();

// Flags this platform's browser needs besides the export flags (placed before them).
std::vector<std::string> pdfBrowserPlatformFlags();

} // namespace telvora::host

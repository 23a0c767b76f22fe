#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace telvora::host {

// The headless browser that prints a report to PDF: Microsoft Edge on Windows; elsewhere
// TELVORA_PDF_BROWSER, else Chromium or Chrome on PATH.
std::optional<std::filesystem::path> findPdfBrowser();

#ifdef _WIN32
// Microsoft Edge where Windows installs it: the registry's App Paths, then Program Files. It is
// rarely on PATH, so both the app window and the PDF export look for it here.
std::optional<std::filesystem::path> findInstalledEdge();
#endif

// Flags this platform's browser needs besides the export flags (placed before them).
std::vector<std::string> pdfBrowserPlatformFlags();

} // namespace telvora::host

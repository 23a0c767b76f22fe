/*
 * Picks the browser and its extra flags, leaving the PATH search and the permission check to
 * resolveExecutable.
 */
#include "PdfBrowser.h"

#include "Environment.h"
#include "ExecutableSearch.h"

#include <unistd.h>

namespace telvora::host {

std::optional<std::filesystem::path> findPdfBrowser() {
    // A browser named here is final: if it does not resolve, the result is absent and the names
    // below are not tried.
    if (auto named = environmentVariable("TELVORA_PDF_BROWSER"); named && !named->empty())
        return resolveExecutable(*named);
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        if (auto found = resolveExecutable(name)) return found;
    }
    return std::nullopt;
}

std::vector<std::string> pdfBrowserPlatformFlags() {
    std::vector<std::string> flags{"--disable-component-update", "--disable-sync"};
    // Chromium refuses to run as root inside its own sandbox.
    if (::geteuid() == 0) flags.insert(flags.begin(), "--no-sandbox");
    return flags;
}

} // namespace telvora::host

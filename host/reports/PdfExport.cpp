/*
 * Makes a PDF report by writing the content to a source file beside the target, letting a headless
 * browser print it and then waiting for a file that is not empty. The browser lookup, the profile
 * folder and the waiting time come from the settings, so a caller can replace them. Once the
 * source is written, every way out tries to remove it, and the browser profile too if one was
 * created.
 */
#include "PdfExport.h"

#include "../platform/ChildProcess.h"
#include "../platform/Environment.h"
#include "../platform/PathText.h"
#include "../platform/PdfBrowser.h"
#include "../platform/PrivateDirectory.h"
#include "../platform/Utf8Text.h"
#include "../platform/WholeFile.h"
#include "FileUrl.h"
#include "ReportDirectory.h"
#include "ReportFileName.h"
#include "ReportFiles.h"

#include <system_error>
#include <thread>

namespace telvora::host {
namespace {

// Takes a single file or a whole folder. Errors are dropped, so a leftover that cannot be deleted
// does not replace the result of the export.
void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// "telvora-edge-pdf-{ms}"; two exports in the same millisecond must not share a profile
// (one's cleanup would pull it from under the other), so a taken name gets a counter.
Result<std::filesystem::path> createProfile(const std::filesystem::path& folder) {
    const std::string base = "telvora-edge-pdf-" + std::to_string(currentTimeMs());
    for (int attempt = 0;; ++attempt) {
        const auto profile = folder / (attempt == 0 ? base : base + "-" + std::to_string(attempt));
        std::error_code error;
        // For a folder that already exists this returns false without setting an error, and that
        // case goes on to the next name.
        if (std::filesystem::create_directory(profile, error)) return profile;
        // A real error ends the search at once. Otherwise the plain name and the suffixes -1 to
        // -1000 are tried before giving up.
        if (error || attempt >= 1000) {
            return Failure{"Unable to prepare the Edge PDF profile: " +
                           (error ? error.message() : std::string("no free profile name"))};
        }
    }
}

// Looks only at existence and size: one byte is enough, and the content is not examined.
bool isReadablePdf(const std::filesystem::path& pdf) {
    std::error_code error;
    const auto size = std::filesystem::file_size(pdf, error);
    return !error && size > 0;
}

} // namespace

PdfExportSettings defaultPdfExportSettings() {
    PdfExportSettings settings;
    settings.findBrowser = findPdfBrowser;
#ifdef _WIN32
    settings.profileFolder = []() -> Result<std::filesystem::path> { return temporaryDirectory(); };
#else
    settings.profileFolder = privateWorkingBase;
#endif
    return settings;
}

std::vector<std::string> pdfBrowserArguments(const std::filesystem::path& profile,
                                             const std::filesystem::path& pdf,
                                             const std::filesystem::path& source) {
    std::vector<std::string> arguments{"--headless=new",         "--disable-gpu",
                                       "--disable-extensions",   "--disable-background-networking",
                                       "--no-first-run",         "--no-default-browser-check",
                                       "--no-pdf-header-footer", "--allow-file-access-from-files"};
    for (auto& flag : pdfBrowserPlatformFlags())
        arguments.push_back(std::move(flag));
    // With a profile of its own, the browser does not hand the job to an Edge window that the user
    // already has open.
    arguments.push_back("--user-data-dir=" + utf8FromPath(profile));
    arguments.push_back("--print-to-pdf=" + utf8FromPath(pdf));
    // The page to print comes last and is a URL, while the two options above take plain paths.
    arguments.push_back(fileUrlOf(utf8FromPath(source)));
    return arguments;
}

Result<std::string> savePdfReport(const std::filesystem::path& directory, std::string_view fileName,
                                  std::string_view content, const PdfExportSettings& settings) {
    // The source file's name is derived from this normalised name too, not from the one passed in.
    const std::string name = normaliseReportFileName(fileName, ".pdf");
    const auto pdf = directory / name;
    // This helper and writeWholeFile return a value only on failure, so a filled optional ends the
    // export.
    if (auto failure = createReportDirectory(directory)) return *failure;
    const auto source = directory / pdfSourceFileName(name);
    if (auto failure = writeWholeFile(source, content))
        return Failure{"Unable to prepare the Telvora PDF report: " + *failure};

    const auto browser = settings.findBrowser();
    if (!browser) {
        removeQuietly(source);
        return Failure{"Microsoft Edge was not found. Telvora uses the Windows Edge runtime to "
                       "create a local PDF report."};
    }
    auto folder = settings.profileFolder();
    if (!folder) {
        removeQuietly(source);
        return Failure{"Unable to prepare the Edge PDF profile: " + folder.error()};
    }
    auto profile = createProfile(*folder);
    if (!profile) {
        removeQuietly(source);
        return Failure{profile.error()};
    }

    ChildSpec spec;
    spec.executable = *browser;
    spec.arguments = pdfBrowserArguments(*profile, pdf, source);
    // Returns after the browser has exited, with its standard error collected for the message
    // below.
    auto run = runToCompletion(spec);
    if (!run) {
        removeQuietly(source);
        removeQuietly(*profile);
        return Failure{"Unable to start Microsoft Edge PDF export: " + run.error()};
    }
    if (run->exitCode != 0) {
        removeQuietly(source);
        removeQuietly(*profile);
        return Failure{"Microsoft Edge could not generate the PDF report: " +
                       trimWhiteSpace(decodeUtf8Lossy(run->standardError))};
    }
    bool found = false;
    // The loop ends at the first check that finds the file. If it never appears, there is a pause
    // after each check, the last one included, so 3 checks mean three pauses. With a count of zero
    // nothing is checked and the export fails.
    for (int check = 0; check < settings.readinessChecks && !found; ++check) {
        found = isReadablePdf(pdf);
        if (!found) std::this_thread::sleep_for(settings.readinessPause);
    }
    // Removed only after the wait, so the source and the profile stay in place for as long as the
    // PDF may still be on its way.
    removeQuietly(source);
    removeQuietly(*profile);
    if (!found) {
        return Failure{"Microsoft Edge completed without creating a readable PDF report at " +
                       displayPath(pdf) + "."};
    }
    return displayPath(pdf);
}

} // namespace telvora::host

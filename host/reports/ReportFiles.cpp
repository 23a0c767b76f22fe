/*
 * Lists, opens and saves the report files of a directory that the caller passes in with each call;
 * nothing is kept between calls. Listing reads file metadata straight from the disk, opening
 * resolves the real path before handing it to the desktop shell, and saving normalises the name
 * before writing. Platform errors come back as a Failure with a sentence naming the step that
 * failed.
 */
#include "ReportFiles.h"

#include "../platform/DesktopShell.h"
#include "../platform/PathText.h"
#include "../platform/Utf8Text.h"
#include "../platform/WholeFile.h"
#include "ReportDirectory.h"
#include "ReportFileName.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace telvora::host {
namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// An unreadable time, or one before 1970, gives 0, so such a file stays in the listing and sorts
// last.
std::uint64_t modifiedAtMs(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto written = entry.last_write_time(error);
    if (error) return 0;
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

// Component by component, so "/reports-old" is not inside "/reports".
bool liesInside(const std::filesystem::path& file, const std::filesystem::path& directory) {
    auto inner = file.begin();
    for (auto outer = directory.begin(); outer != directory.end(); ++outer, ++inner) {
        if (outer->empty()) continue; // trailing separator
        // A file path that runs out first is a parent of the directory, so it fails too.
        if (inner == file.end() || *inner != *outer) return false;
    }
    return true;
}

} // namespace

// Replacement is one-way: for a name with invalid characters, the text no longer leads back to the
// file on disk.
std::string displayPath(const std::filesystem::path& path) {
    return decodeUtf8Lossy(utf8FromPath(path));
}

Result<nlohmann::ordered_json> listReports(const std::filesystem::path& directory) {
    std::error_code error;
    // The link itself is examined, so a dangling link at this path is not taken for an absent
    // directory; it goes on to the iterator, which reports the error.
    if (std::filesystem::symlink_status(directory, error).type() ==
        std::filesystem::file_type::not_found)
        return nlohmann::ordered_json::array();
    std::filesystem::directory_iterator entries(directory, error);
    if (error) return Failure{"Unable to read the Telvora report directory: " + error.message()};

    struct Listed {
        nlohmann::ordered_json entry;
        std::uint64_t modified;
    };
    std::vector<Listed> listed;
    for (const auto& entry : entries) {
        std::error_code entryError;
        // Links are followed here, and an entry that cannot be examined is skipped rather than
        // failing the whole listing.
        if (!entry.is_regular_file(entryError) || entryError) continue;
        const std::string extension = utf8FromPath(entry.path().extension());
        if (!isValidUtf8(extension)) continue;
        const std::string lowered = lowerAscii(extension);
        if (lowered != ".pdf" && lowered != ".html") continue;
        const std::string name = utf8FromPath(entry.path().filename());
        const bool validName = isValidUtf8(name);
        if (validName && name.starts_with('.')) continue;
        const auto size = entry.file_size(entryError);
        if (entryError) continue;
        const std::uint64_t modified = modifiedAtMs(entry);
        nlohmann::ordered_json item;
        // A name that is not valid UTF-8 is still listed, with an empty fileName and a path with
        // replaced characters, because the JSON strings must be valid UTF-8 to be dumped.
        item["fileName"] = validName ? name : std::string();
        item["path"] = displayPath(entry.path());
        item["extension"] = lowered;
        item["sizeBytes"] = static_cast<std::uint64_t>(size);
        item["modifiedAtMs"] = modified;
        listed.push_back({std::move(item), modified});
    }
    // Equal times keep the order in which the directory returned them.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.modified > b.modified; });
    auto result = nlohmann::ordered_json::array();
    for (auto& item : listed)
        result.push_back(std::move(item.entry));
    return result;
}

Result<std::monostate> openReport(const std::filesystem::path& directory, std::string_view path) {
    std::error_code error;
    const auto canonicalDirectory = std::filesystem::canonical(directory, error);
    if (error) return Failure{"Unable to resolve the Telvora report directory: " + error.message()};
    // Both paths must be canonical before they are compared: this resolves links and ".." parts,
    // so "reports/../x.pdf" is judged by where it really leads. It also requires the file to
    // exist, so a deleted report fails here and not in the shell.
    const auto canonicalReport = std::filesystem::canonical(pathFromUtf8(path), error);
    if (error) return Failure{"Unable to resolve the selected report: " + error.message()};
    if (!liesInside(canonicalReport, canonicalDirectory))
        return Failure{"The selected file is outside the Telvora report directory."};
    if (auto failure = openInDesktopShell(canonicalReport))
        return Failure{"Unable to open the report: " + *failure};
    return std::monostate{};
}

Result<std::monostate> openReportsFolder(const std::filesystem::path& directory) {
    // The folder has to exist before the shell is asked to show it.
    if (auto failure = createReportDirectory(directory)) return *failure;
    if (auto failure = openInDesktopShell(directory))
        return Failure{"Unable to open the Telvora report directory: " + *failure};
    return std::monostate{};
}

Result<std::string> saveHtmlReport(const std::filesystem::path& directory,
                                   std::string_view fileName, std::string_view content) {
    // The normalised name holds no separators, so the target is a direct child of the directory.
    // Different requests can share a name: "a b" and "a/b" both become "a-b.html", and the later
    // one replaces the earlier.
    const std::string name = normaliseReportFileName(fileName, ".html");
    if (auto failure = createReportDirectory(directory)) return *failure;
    const auto target = directory / name;
    if (auto failure = writeWholeFile(target, content))
        return Failure{"Unable to write Telvora report: " + *failure};
    return displayPath(target);
}

} // namespace telvora::host

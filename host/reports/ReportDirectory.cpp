/*
 * Builds the report folder's path below the downloads directory and, as a separate step, creates a
 * folder.
 */
#include "ReportDirectory.h"

#include "../platform/Environment.h"

#include <system_error>

namespace telvora::host {

Result<std::filesystem::path> reportDirectory() {
    auto downloads = downloadsDirectory();
    if (!downloads) return Failure{"Unable to resolve the Windows user profile."};
    return *downloads / "Telvora Reports";
}

std::optional<Failure> createReportDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // A directory that already exists is not an error, so this can run before each save.
    std::filesystem::create_directories(directory, error);
    if (error) return Failure{"Unable to create the Telvora report directory: " + error.message()};
    return std::nullopt;
}

} // namespace telvora::host

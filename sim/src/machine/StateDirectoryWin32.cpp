#include "machine/StateDirectory.h"

#include "machine/SimFailure.h"
#include "platform/Utf8Path.h"

#include <system_error>
#include <windows.h>

namespace telvora::sim {

std::optional<std::string> privateDirectoryProblem(const std::filesystem::path& directory) {
    const DWORD attributes = ::GetFileAttributesW(directory.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::string("it does not exist");
    // Junctions and symbolic links alike: either could send the state somewhere else.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return std::string("it is a symbolic link");
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::string("it is not a directory");
    return std::nullopt;
}

std::filesystem::path defaultStateDirectory() {
    // The user's temporary folder is inside the user's profile and closed to other users by
    // its inherited permissions, so no mode check applies (Windows has none).
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        throw SimFailure("Unable to find the temporary folder for the simulator state: " +
                         error.message());
    const std::filesystem::path directory = base / L"telvora-sim";
    if (!::CreateDirectoryW(directory.c_str(), nullptr)) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_ALREADY_EXISTS)
            throw SimFailure("Unable to create the simulator state directory " +
                             utf8FromPath(directory) + ": " +
                             std::system_category().message(static_cast<int>(code)));
    }
    if (auto problem = privateDirectoryProblem(directory))
        throw SimFailure("Refusing to use the simulator state directory " +
                         utf8FromPath(directory) + " because " + *problem + ".");
    return directory;
}

} // namespace telvora::sim

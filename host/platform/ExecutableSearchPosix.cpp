/*
 * Finds a program by testing candidates in PATH order and returning the first that
 * isExecutableFile accepts.
 */
#include "ExecutableSearch.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace telvora::host {

bool isExecutableFile(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows links, so a link to a program passes. The regular file test rules out folders,
    // whose execute bit only means they can be entered.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> resolveExecutable(const std::filesystem::path& program) {
    if (program.empty()) return std::nullopt;
    if (program.has_parent_path()) {
        if (isExecutableFile(program)) return program;
        return std::nullopt;
    }
    const char* search = std::getenv("PATH");
    std::string_view folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        // An empty entry means the current folder: "/usr/bin::/bin" tries /usr/bin, then ".", then
        // /bin.
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

} // namespace telvora::host

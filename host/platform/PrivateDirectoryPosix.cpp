/*
 * Picks the base folder for the host's working files. XDG_RUNTIME_DIR is taken if it passes
 * checkPrivateDirectory and is otherwise passed over without a message; the per-user folder under
 * the temporary directory must pass the same checks, and there a problem becomes the returned
 * failure.
 */
#include "PrivateDirectory.h"

#include "Environment.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace telvora::host {

std::optional<std::string> checkPrivateDirectory(const std::filesystem::path& directory) {
    struct stat info {};
    // lstat looks at the link itself. With stat the link test below would see the target and never
    // match.
    if (::lstat(directory.c_str(), &info) != 0) return std::generic_category().message(errno);
    if (S_ISLNK(info.st_mode)) return "the private folder " + directory.string() + " is a link";
    if (!S_ISDIR(info.st_mode))
        return "the private folder " + directory.string() + " is not a directory";
    if (info.st_uid != ::geteuid())
        return "the private folder " + directory.string() + " belongs to another user";
    // The mask covers the group and other bits: 0700 passes, while 0750 leaves 050 and is refused.
    if ((info.st_mode & 077) != 0)
        return "the private folder " + directory.string() + " is open to other users";
    return std::nullopt;
}

Result<std::filesystem::path> privateWorkingBase() {
    if (auto runtime = environmentVariable("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
        std::filesystem::path base(*runtime);
        if (!checkPrivateDirectory(base)) return base;
    }
    const auto base = temporaryDirectory() / ("telvora-" + std::to_string(::geteuid()));
    // An existing entry is accepted because an earlier run may have made it. It could be anything
    // of that name, so the check below has to follow.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure{"Unable to create the private folder " + base.string() + ": " +
                       std::generic_category().message(errno)};
    if (auto problem = checkPrivateDirectory(base))
        return Failure{"Unsafe private folder: " + *problem};
    return base;
}

} // namespace telvora::host

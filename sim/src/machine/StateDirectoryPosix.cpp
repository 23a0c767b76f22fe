/*
 * Picks and creates the default state folder, and tells why a folder is not private to this user.
 * The same check serves twice: a failing XDG_RUNTIME_DIR only leads to the temporary directory,
 * while a failing final folder is an error.
 */
#include "machine/StateDirectory.h"

#include "machine/SimFailure.h"
#include "platform/CurrentProcess.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace telvora::sim {

std::optional<std::string> privateDirectoryProblem(const std::filesystem::path& directory) {
    struct stat info {};
    // lstat() describes a link itself; stat() would follow it and the link test below could never
    // match.
    if (::lstat(directory.c_str(), &info) != 0) return std::string("it does not exist");
    if (S_ISLNK(info.st_mode)) return std::string("it is a symbolic link");
    if (!S_ISDIR(info.st_mode)) return std::string("it is not a directory");
    if (info.st_uid != ::getuid()) return std::string("it belongs to another user");
    // No group or other bit may be set: 0700 passes, 0750 does not.
    if ((info.st_mode & 077) != 0) return std::string("other users can access it");
    return std::nullopt;
}

std::filesystem::path defaultStateDirectory() {
    std::filesystem::path base;
    std::string leaf = "telvora-sim";
    const std::string runtimeDir = environmentValue("XDG_RUNTIME_DIR");
    if (!runtimeDir.empty() && !privateDirectoryProblem(runtimeDir)) {
        base = runtimeDir;
    } else {
        std::error_code error;
        base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        // The temporary directory is shared: the user id keeps names apart, the checks below
        // keep another user's planted folder or link from being used.
        leaf += "-" + std::to_string(::getuid());
    }
    const std::filesystem::path directory = base / leaf;
    // An existing entry is accepted here whatever it is, so the check below has to follow before
    // the path is returned.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        throw SimFailure("Unable to create the simulator state directory " + directory.string() +
                         ": " + std::strerror(errno));
    if (auto problem = privateDirectoryProblem(directory))
        throw SimFailure("Refusing to use the simulator state directory " + directory.string() +
                         " because " + *problem + ".");
    return directory;
}

} // namespace telvora::sim

/*
 * Holds an exclusive flock() on one lock file per profile from construction to destruction, so a
 * second holder of the same profile waits in the constructor.
 */
#include "machine/MachineLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace telvora::sim {

MachineLock::MachineLock(const std::filesystem::path& stateDirectory, const std::string& profile) {
    const auto path = stateDirectory / (profile + ".lock");
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ >= 0) ::flock(descriptor_, LOCK_EX);
}

MachineLock::~MachineLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

} // namespace telvora::sim

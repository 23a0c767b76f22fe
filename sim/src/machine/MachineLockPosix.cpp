/*
 * Blocks in the constructor until flock() grants the profile's lock file exclusively, and gives
 * the lock up by closing the descriptor.
 */
#include "machine/MachineLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace telvora::sim {

MachineLock::MachineLock(const std::filesystem::path& stateDirectory, const std::string& profile) {
    const auto path = stateDirectory / (profile + ".lock");
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor >= 0) ::flock(descriptor, LOCK_EX);
    handle_ = descriptor;
}

// The lock file itself stays on disk for the next holder.
MachineLock::~MachineLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

} // namespace telvora::sim

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace telvora::sim {

// Serialises repairs of one machine: two remediations at once must not both start from the
// same state and lose one of their changes.
class MachineLock {
public:
    MachineLock(const std::filesystem::path& stateDirectory, const std::string& profile);
    ~MachineLock();
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

private:
    // A descriptor on POSIX, a HANDLE on Windows; -1 when the lock file could not be opened.
    std::intptr_t handle_ = -1;
};

} // namespace telvora::sim

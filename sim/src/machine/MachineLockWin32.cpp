#include "machine/MachineLock.h"

#include <windows.h>

namespace telvora::sim {

MachineLock::MachineLock(const std::filesystem::path& stateDirectory, const std::string& profile) {
    const auto path = stateDirectory / (profile + ".lock");
    // Shared opening so that every waiter gets a handle; the byte-range lock is what excludes.
    // A planted link is opened as itself rather than followed.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    OVERLAPPED whole{};
    // Blocks like flock(LOCK_EX); closing the handle, or the process ending, releases it.
    ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

MachineLock::~MachineLock() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace telvora::sim

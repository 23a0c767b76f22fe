/*
 * Creates a temporary file beside the target, writes the text in pieces, closes it and moves it
 * over the target, trying again while another process has the target open. Text of zero length
 * still replaces the target, with an empty file. After a failed write or move the temporary file
 * is deleted and the system's message returned.
 */
#include "platform/FileReplacement.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <windows.h>

namespace telvora::sim {

namespace {

std::string windowsError(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

bool replaceWith(const std::wstring& temporary, const std::filesystem::path& file) {
    // A reader that opened the old file without FILE_SHARE_DELETE blocks the replacement only
    // while it reads: a short wait gets past it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        const DWORD error = ::GetLastError();
        // These two errors may pass by waiting, so up to 50 tries 10 ms apart take about half a
        // second; another error ends the loop at once.
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text) {
    static std::atomic<unsigned> counter{0};
    const std::wstring temporary = file.wstring() + L"." +
                                   std::to_wstring(::GetCurrentProcessId()) + L"." +
                                   std::to_wstring(counter++) + L".tmp";
    // CREATE_NEW fails on anything already there, a link included.
    const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return windowsError(::GetLastError());
    std::size_t done = 0;
    DWORD writeError = ERROR_SUCCESS;
    while (done < text.size()) {
        const std::size_t left = text.size() - done;
        // WriteFile takes a 32-bit length, so the text goes out in pieces of at most 1 MiB:
        // 2,500,000 bytes become 1,048,576, 1,048,576 and 402,848.
        const DWORD chunk = static_cast<DWORD>(left < (1u << 20) ? left : (1u << 20));
        DWORD wrote = 0;
        if (!::WriteFile(handle, text.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
            writeError = ::GetLastError();
            break;
        }
        done += wrote;
    }
    ::CloseHandle(handle);
    // The handle was opened without sharing, so it has to be closed before the file can be deleted
    // or moved.
    if (done != text.size()) {
        ::DeleteFileW(temporary.c_str());
        return windowsError(writeError);
    }
    if (!replaceWith(temporary, file)) {
        const DWORD renameError = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return windowsError(renameError);
    }
    return std::nullopt;
}

} // namespace telvora::sim

/*
 * Answers questions about the process, its account and its folders from Win32 wide calls, and
 * hands text out as UTF-8. Variables are read by wideVariable; utf8Variable adds the conversion
 * for callers that want text, while the profile folder stays wide all the way into its path.
 * prepareConsoleOutput stands apart: it changes console and stdio state for the whole process.
 */
#include "Environment.h"

#include "WideText.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <tuple>
#include <windows.h>
// After windows.h, which these need.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace telvora::host {
namespace {

std::optional<std::wstring> wideVariable(const wchar_t* name) {
    std::wstring value(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length =
            ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        // Zero can mean missing, empty or failed. The last error, cleared before each call, tells
        // them apart: only ERROR_ENVVAR_NOT_FOUND counts as missing, and the rest reads as an
        // empty string.
        if (length == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::wstring();
        }
        // Too small a buffer reports the size needed, terminator included.
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // The loop asks again instead of trusting the second call, because the value may have
        // grown in between. A value of 300 characters first reports 301; the next call returns
        // 300, which is below the new size and ends the loop.
        value.resize(length);
    }
}

std::optional<std::string> utf8Variable(const wchar_t* name) {
    auto value = wideVariable(name);
    if (!value) return std::nullopt;
    return exactUtf8FromWide(*value);
}

} // namespace

std::optional<std::string> environmentVariable(const char* name) {
    const std::wstring wideName = wideFromUtf8(name);
    if (wideName.empty()) return std::nullopt;
    return utf8Variable(wideName.c_str());
}

std::filesystem::path temporaryDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return std::filesystem::path(L"C:\\Windows\\Temp");
    std::wstring folder(buffer, length);
    // A short 8.3 form would show in every path the user reads.
    std::wstring full(MAX_PATH + 1, L'\0');
    const DWORD fullLength =
        ::GetLongPathNameW(folder.c_str(), full.data(), static_cast<DWORD>(full.size()));
    // Zero means failure, for example when the folder does not exist, and a number beyond the
    // buffer is the size needed. In both cases the path stays as first read.
    if (fullLength > 0 && fullLength < full.size()) folder.assign(full.data(), fullLength);
    if (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return std::filesystem::path(folder);
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::GetCurrentProcessId());
}

std::string localComputerName() {
    if (auto name = utf8Variable(L"COMPUTERNAME"); name && !name->empty()) return *name;
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(buffer, &length)) return {};
    return utf8FromWide({buffer, length});
}

std::string localAccountName() {
    wchar_t buffer[257] = {};
    DWORD length = 257;
    if (!::GetUserNameW(buffer, &length) || length == 0) return {};
    // GetUserNameW counts the terminator in length, unlike GetComputerNameW, so one is taken off.
    std::string account = utf8FromWide({buffer, length - 1});
    const auto domain = utf8Variable(L"USERDOMAIN");
    return domain && !domain->empty() ? *domain + "\\" + account : account;
}

std::string localDnsDomain() {
    return utf8Variable(L"USERDNSDOMAIN").value_or(std::string());
}

std::filesystem::path runningExecutableDirectory() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A result equal to the buffer size means the path was cut. The buffer then doubles from
        // 260 to 520, 1040 and so on, up to 33280, where the search gives up.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

std::optional<std::filesystem::path> userProfileDirectory() {
    auto profile = wideVariable(L"USERPROFILE");
    if (!profile || profile->empty()) return std::nullopt;
    return std::filesystem::path(*profile);
}

std::uint64_t currentTimeMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::optional<std::filesystem::path> downloadsDirectory() {
    PWSTR folder = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_Downloads, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) {
        // The path copies the text, so the block can be freed before returning. The block must be
        // released after a failed call as well, and CoTaskMemFree accepts null.
        std::filesystem::path found(folder);
        ::CoTaskMemFree(folder);
        return found;
    }
    ::CoTaskMemFree(folder);
    auto profile = userProfileDirectory();
    if (!profile) return std::nullopt;
    return *profile / L"Downloads";
}

std::vector<std::string> commandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    // The array and its strings come as one block, so a single LocalFree after the copies releases
    // them all. Entry 0 is the program's name, which the loop skips.
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void prepareConsoleOutput() {
    ::SetConsoleOutputCP(CP_UTF8);
    for (const auto& [descriptor, stream, which] :
         {std::tuple{1, stdout, STD_OUTPUT_HANDLE}, std::tuple{2, stderr, STD_ERROR_HANDLE}}) {
        const HANDLE console = ::GetStdHandle(which);
        DWORD mode = 0;
        // GetConsoleMode fails for a file or a pipe, so redirected output keeps its mode and
        // buffering.
        if (console == INVALID_HANDLE_VALUE || !::GetConsoleMode(console, &mode)) continue;
        // The progress line rewrites itself with an ANSI erase sequence.
        ::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        // A C runtime may re-encode text-mode console output byte by byte, or hand unbuffered
        // output over a byte at a time; either breaks UTF-8 sequences. Raw whole buffers do not.
        ::_setmode(descriptor, _O_BINARY);
        // setvbuf must come before other use of the stream. The null pointer leaves it to the
        // runtime to allocate the 16 KiB buffer.
        std::setvbuf(stream, nullptr, _IOFBF, 1 << 14);
    }
}

} // namespace telvora::host

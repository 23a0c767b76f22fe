/*
 * Asks Windows for wide text and converts it to UTF-8, so callers see the same encoding for
 * variables and arguments.
 */
#include "platform/CurrentProcess.h"

#include "platform/WideText.h"

#include <cstdlib>
#include <windows.h>

#include <shellapi.h>

namespace telvora::sim {

std::string environmentValue(const char* name) {
    const std::wstring wideName = wideFromUtf8(name);
    // The size asked for here counts the terminating null, while the second call's length does
    // not: "150" gives 4, then 3.
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    // The variable may change between the two calls; if it vanished or outgrew the buffer, it is
    // reported as unset.
    if (length == 0 || length >= size) return {};
    value.resize(length);
    return utf8FromWide(value);
}

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::GetCurrentProcessId());
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> arguments;
    // Starts at 1 because the wide command line begins with the program name.
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void endProcessAbruptly() {
    // The code a .NET process dies with on a stack overflow.
    ::TerminateProcess(::GetCurrentProcess(), 0xC00000FD);
    std::_Exit(255);
}

} // namespace telvora::sim

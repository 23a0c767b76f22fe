/*
 * Starts Windows' own tools, named by full path instead of being looked up by bare name. Opening
 * returns once the child has started, while hiding waits for attrib to end and turns to the file
 * attribute calls only when attrib cannot be started.
 */
#include "DesktopShell.h"

#include "ChildProcess.h"
#include "WideText.h"

#include <windows.h>

namespace telvora::host {
namespace {

std::filesystem::path windowsFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = ::GetEnvironmentVariableW(L"SystemRoot", buffer, MAX_PATH + 1);
    // Both calls return the length without the terminator on success and a larger number when the
    // buffer is too small, so one range test covers both kinds of failure.
    if (length == 0 || length > MAX_PATH) length = ::GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return std::filesystem::path(L"C:\\Windows");
    return std::filesystem::path(std::wstring(buffer, length));
}

} // namespace

std::optional<std::string> openInDesktopShell(const std::filesystem::path& target) {
    ChildSpec spec;
    spec.executable = windowsFolder() / L"explorer.exe";
    spec.arguments = {utf8FromPath(target)};
    spec.lowerPriority = false;
    spec.captureOutput = false;
    auto child = ChildProcess::start(spec);
    if (!child) return child.error();
    return std::nullopt;
}

void hideFolder(const std::filesystem::path& folder) {
    ChildSpec spec;
    spec.executable = windowsFolder() / L"System32" / L"attrib.exe";
    spec.arguments = {"+H", utf8FromPath(folder)};
    spec.lowerPriority = false;
    spec.captureOutput = false;
    if (auto child = ChildProcess::start(spec)) {
        child->wait();
        return;
    }
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    // SetFileAttributesW replaces the whole set, so the hidden bit is added to the bits just read.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(folder.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

} // namespace telvora::host

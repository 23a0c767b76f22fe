/*
 * Locates Microsoft Edge through the registry first and the Program Files folders second, and
 * takes the first entry that leads to an existing file. findPdfBrowser puts the
 * TELVORA_PDF_BROWSER variable ahead of that search; findInstalledEdge does not read it, so
 * callers asking for Edge itself are unaffected.
 */
#include "PdfBrowser.h"

#include "Environment.h"
#include "ExecutableSearch.h"
#include "WideText.h"

#include <windows.h>

namespace telvora::host {
namespace {

constexpr const wchar_t* edgeAppPath =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";

// Reads the key's default value, which holds the program's path. The view picks the 64-bit or
// 32-bit side of the registry, and 0 leaves the choice to the system.
std::optional<std::filesystem::path> registeredEdge(HKEY root, REGSAM view) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, edgeAppPath, 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value;
    DWORD size = 0;
    LSTATUS status = ::RegGetValueW(key, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size);
    // The size is in bytes and includes the terminator, so a value of one wchar_t is an empty
    // string.
    if (status == ERROR_SUCCESS && size > sizeof(wchar_t)) {
        value.resize(size / sizeof(wchar_t));
        status = ::RegGetValueW(key, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &size);
        value.resize(status == ERROR_SUCCESS ? size / sizeof(wchar_t) : 0);
    }
    ::RegCloseKey(key);
    // The terminator was counted into value. It has to go before the quote test, which looks at
    // the last character.
    while (!value.empty() && value.back() == L'\0')
        value.pop_back();
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
        value = value.substr(1, value.size() - 2);
    // A registry entry can outlive the program it points to, so the file itself is checked.
    if (value.empty() || !isExecutableFile(value)) return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> installedEdge(const char* programFilesVariable) {
    const auto folder = environmentVariable(programFilesVariable);
    if (!folder || folder->empty()) return std::nullopt;
    const auto candidate =
        pathFromUtf8(*folder) / L"Microsoft" / L"Edge" / L"Application" / L"msedge.exe";
    if (!isExecutableFile(candidate)) return std::nullopt;
    return candidate;
}

} // namespace

std::optional<std::filesystem::path> findInstalledEdge() {
    for (const auto& [root, view] : {std::pair{HKEY_CURRENT_USER, REGSAM(0)},
                                     std::pair{HKEY_LOCAL_MACHINE, REGSAM(KEY_WOW64_64KEY)},
                                     std::pair{HKEY_LOCAL_MACHINE, REGSAM(KEY_WOW64_32KEY)}}) {
        if (auto found = registeredEdge(root, view)) return found;
    }
    // A variable that is not set, as ProgramFiles(x86) on 32-bit Windows, gives no result and the
    // loop moves on.
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
        if (auto found = installedEdge(variable)) return found;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> findPdfBrowser() {
    // A named browser that does not resolve ends the search; Edge is not used in its place.
    if (auto named = environmentVariable("TELVORA_PDF_BROWSER"); named && !named->empty())
        return resolveExecutable(pathFromUtf8(*named));
    return findInstalledEdge();
}

std::vector<std::string> pdfBrowserPlatformFlags() {
    return {"--disable-component-update", "--disable-sync"};
}

} // namespace telvora::host

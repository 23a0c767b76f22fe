/*
 * Turns a program name into the path of an existing regular file. For a bare name, listEntries
 * splits PATH and PATHEXT, and withExtensions then tries the endings in each folder, so an earlier
 * folder wins over an earlier ending. The current folder is searched for a bare name only if PATH
 * lists it.
 */
#include "ExecutableSearch.h"

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace telvora::host {
namespace {

std::wstring wideVariable(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
    // The first call counts the terminator and this one does not, so a length that is not below
    // size means the value grew between the calls. It then reads as empty.
    value.resize(length < size ? length : 0);
    return value;
}

// PATH and PATHEXT entries, without the quotes some installers put around a folder.
std::vector<std::wstring> listEntries(std::wstring_view list) {
    std::vector<std::wstring> entries;
    while (!list.empty()) {
        const auto semicolon = list.find(L';');
        std::wstring_view entry = list.substr(0, semicolon);
        if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
            entry = entry.substr(1, entry.size() - 2);
        // Empty entries are dropped: "C:\Tools;;C:\Bin" gives two folders.
        if (!entry.empty()) entries.emplace_back(entry);
        if (semicolon == std::wstring_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
    return entries;
}

std::optional<std::filesystem::path> withExtensions(const std::filesystem::path& candidate,
                                                    const std::vector<std::wstring>& extensions) {
    // A name with an ending is tested only as it stands; the list of endings is for names such as
    // "tool".
    if (candidate.has_extension()) {
        if (isExecutableFile(candidate)) return candidate;
        return std::nullopt;
    }
    for (const auto& extension : extensions) {
        auto named = candidate;
        // Appends to the text of the name; the / operator would add a separator and make the
        // ending a file of its own.
        named += extension;
        if (isExecutableFile(named)) return named;
    }
    return std::nullopt;
}

} // namespace

// Windows has no execute permission to check: any regular file can be started by name.
bool isExecutableFile(const std::filesystem::path& path) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> resolveExecutable(const std::filesystem::path& program) {
    if (program.empty()) return std::nullopt;
    if (program.has_parent_path() || program.has_root_name()) {
        // The exact path goes first, so a file without an ending can still be named. Only .exe is
        // tried after it, whatever PATHEXT says.
        if (isExecutableFile(program)) return program;
        return withExtensions(program, {L".exe"});
    }
    std::wstring extensionList = wideVariable(L"PATHEXT");
    if (extensionList.empty()) extensionList = L".COM;.EXE;.BAT;.CMD";
    const auto extensions = listEntries(extensionList);
    for (const auto& folder : listEntries(wideVariable(L"PATH"))) {
        if (auto found = withExtensions(std::filesystem::path(folder) / program, extensions))
            return found;
    }
    return std::nullopt;
}

} // namespace telvora::host

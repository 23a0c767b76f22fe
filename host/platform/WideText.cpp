/*
 * Converts between UTF-16 and UTF-8 with the Windows conversion calls, each made twice: once to
 * measure, once to fill a string of that size. Both directions return an empty string on failure,
 * and the path functions build on the text ones.
 */
#include "WideText.h"

#include <climits>
#include <windows.h>

namespace telvora::host {
namespace {

std::string utf8From(std::wstring_view text, DWORD flags) {
    // The system call takes an int length and fails on zero, so empty or longer text is turned
    // away before the cast.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, flags, text.data(), length, result.data(), size, nullptr,
                          nullptr);
    return result;
}

} // namespace

std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    if (size <= 0) return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), size);
    return result;
}

std::string utf8FromWide(std::wstring_view text) {
    return utf8From(text, 0);
}

std::optional<std::string> exactUtf8FromWide(std::wstring_view text) {
    if (text.empty()) return std::string();
    std::string result = utf8From(text, WC_ERR_INVALID_CHARS);
    // Empty input has already returned, so an empty result means the conversion failed.
    if (result.empty()) return std::nullopt;
    return result;
}

// PathText.h on Windows, where paths are UTF-16 inside.
std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(wideFromUtf8(text));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    return utf8FromWide(path.native());
}

} // namespace telvora::host

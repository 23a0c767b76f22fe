#pragma once

#include <filesystem>
#include <string>

namespace telvora::sim {

// A path from UTF-8 text and back. The plain std::string forms use the ANSI code page on
// Windows, which loses or rejects letters outside it; the char8_t forms do not.
inline std::filesystem::path pathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::string genericUtf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace telvora::sim

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace telvora::host {

// Paths to and from the UTF-8 text the host keeps everywhere. A path built straight from a
// std::string is read byte by byte on Windows, so "Zoé" would not name the user's folder.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace telvora::host

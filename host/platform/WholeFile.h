#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

// fopen for any path: Windows needs the wide call for a name outside its code page.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

// Writes the bytes, replacing any file there. Returns the operating system's error text.
std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes);

} // namespace telvora::host

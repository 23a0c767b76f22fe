#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

// Writes the bytes, replacing any file there. Returns the operating system's error text.
std::optional<std::string> writeWholeFile(const std::filesystem::path& path,
                                          std::string_view bytes);

} // namespace telvora::host

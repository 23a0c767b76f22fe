#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::sim {

// Writes the text to a fresh, exclusive sibling of the file and renames it over the file: a
// reader sees the old contents or the new, never a mix, and a planted link is never written
// through. Returns why it failed, or nothing.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text);

} // namespace telvora::sim

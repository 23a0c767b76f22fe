#pragma once

#include <filesystem>
#include <optional>

namespace telvora::host {

// A path with a folder part is taken as it is when it names an executable file; a bare
// name is searched along PATH.
std::optional<std::filesystem::path> resolveExecutable(const std::filesystem::path& program);

bool isExecutableFile(const std::filesystem::path& path);

} // namespace telvora::host

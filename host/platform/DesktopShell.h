#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::host {

// Opens a file or folder with the desktop's default program, without waiting for it.
// Returns the operating system's error text when the opener cannot be started.
std::optional<std::string> openInDesktopShell(const std::filesystem::path& target);

// Hides a folder from the file manager; its outcome is of no interest to callers.
void hideFolder(const std::filesystem::path& folder);

} // namespace telvora::host

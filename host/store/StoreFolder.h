#pragma once

#include "../platform/Result.h"

#include <filesystem>

namespace telvora::host {

// Where this user's store lives: TELVORA_DATA_DIR when set, else the platform's per-user
// data folder ($XDG_DATA_HOME or ~/.local/share, then telvora-vuze; on Windows
// %LOCALAPPDATA%\TelvoraVuze). The folder is created, closed to other users, when missing.
Result<std::filesystem::path> storeFolder();

// The database file in that folder.
Result<std::filesystem::path> storeFile();

} // namespace telvora::host

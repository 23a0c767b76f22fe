#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::sim {

// Where per-machine state lives: TELVORA_SIM_STATE, else a private folder below
// XDG_RUNTIME_DIR or the temporary directory. Created on first use; throws SimFailure when
// the folder exists but is not safe to use.
std::filesystem::path resolveStateDirectory();

// Why a directory is not private to this user (a link, someone else's, readable by others),
// or nothing when it is.
std::optional<std::string> privateDirectoryProblem(const std::filesystem::path& directory);

} // namespace telvora::sim

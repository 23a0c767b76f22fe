#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::sim {

// Where per-machine state lives: TELVORA_SIM_STATE, else defaultStateDirectory(). Created on
// first use; throws SimFailure when the folder exists but is not safe to use.
std::filesystem::path resolveStateDirectory();

// The platform's private folder, created when missing: on POSIX below XDG_RUNTIME_DIR or the
// temporary directory with the user id in its name; on Windows below the user's own temporary
// folder, which sits in the user's profile.
std::filesystem::path defaultStateDirectory();

// Why a directory is not private to this user (a link, someone else's, readable by others),
// or nothing when it is. Windows has no mode bits to check: only links and non-folders count.
std::optional<std::string> privateDirectoryProblem(const std::filesystem::path& directory);

} // namespace telvora::sim

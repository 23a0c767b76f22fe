#pragma once

#include "Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::host {

// Where the runtime directory, progress files and browser profiles live. A predictable
// name in a shared temporary folder would let another local user plant files or links,
// so on POSIX this is $XDG_RUNTIME_DIR or a 0700 folder of ours under the temp dir.
Result<std::filesystem::path> privateWorkingBase();

// The checks applied to a base folder: a real directory (no link), owned by us, closed
// to group and others. Returns an error text or nothing.
std::optional<std::string> checkPrivateDirectory(const std::filesystem::path& directory);

} // namespace telvora::host

#pragma once

#include "../platform/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace telvora::host {

// The user's Downloads folder joined with "Telvora Reports"; never created here.
Result<std::filesystem::path> reportDirectory();

// Creates it with its missing parents.
std::optional<Failure> createReportDirectory(const std::filesystem::path& directory);

} // namespace telvora::host

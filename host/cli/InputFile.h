#pragma once

#include <optional>
#include <string>

namespace telvora::cli {

// Reads a whole file, or standard input for "-". Returns the error text on failure.
std::optional<std::string> readInputFile(const std::string& path, std::string& contents);

} // namespace telvora::cli

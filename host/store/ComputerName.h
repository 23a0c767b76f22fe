#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

// The computer part of every per-computer storage key: trimmed and lower-cased; an empty
// name, "." and "127.0.0.1" all mean "localhost".
std::string normalizeComputerName(std::string_view name);

} // namespace telvora::host

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace telvora::cli {

// Takes `--store-url ADDRESS` (or `--store-url=ADDRESS`) out of any command's arguments: the
// team store every command that uses the store then talks to. Returns a usage problem when the
// option has no address.
std::optional<std::string> takeStoreUrlOption(std::vector<std::string>& args);

} // namespace telvora::cli

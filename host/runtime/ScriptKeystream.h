#pragma once

#include <string>
#include <string_view>

namespace telvora::host {

// Scrambles or unscrambles (the same operation) a script with the keystream seeded by
// its relative path, so identical scripts at different paths are stored differently.
std::string applyScriptKeystream(std::string_view relativePath, std::string_view bytes);

} // namespace telvora::host

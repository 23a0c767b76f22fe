#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace telvora::host {

struct EmbeddedScript {
    std::string_view relativePath; // forward slashes, below the scripts folder
    const unsigned char* storedBytes;
    std::size_t length;
    std::uint64_t hash; // FNV-1a 64 of the unscrambled script
};

// The scripts built into this executable, in ascending order of relative path.
std::span<const EmbeddedScript> embeddedScripts();

} // namespace telvora::host

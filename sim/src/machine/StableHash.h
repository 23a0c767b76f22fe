#pragma once

#include <cstdint>
#include <string_view>

namespace telvora::sim {

// Deterministic per-name variety (process ids, install dates, GUIDs): the same profile always
// yields the same inventory.
inline std::uint64_t stableHash(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace telvora::sim

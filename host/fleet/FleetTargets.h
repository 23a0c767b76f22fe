#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

inline constexpr std::size_t fleetTargetLimit = 10000;
inline constexpr int fleetParallelDefault = 4;
inline constexpr int fleetParallelMax = 32;

struct RefusedTarget {
    std::string name;
    std::string reason;
};

// The computers a fleet scan runs on, each once, in the order first given.
struct FleetTargets {
    std::vector<std::string> names;
    std::vector<RefusedTarget> refused;
    std::size_t duplicates = 0;
};

// The names of a targets file: one a line; blank lines and what follows a "#" are ignored.
std::vector<std::string> readTargetLines(std::string_view fileText);

// Why a typed name cannot be a computer to scan, or nothing when it can be.
std::optional<std::string> refuseComputerName(std::string_view name);

// Trims each name, refuses invalid ones and keeps the first of names equal without case (the
// local computer's several names count as one). Fails with a sentence over fleetTargetLimit.
std::optional<std::string> collectFleetTargets(const std::vector<std::string>& given,
                                               FleetTargets& targets);

// The sentence for a parallel count outside 1 to fleetParallelMax, or nothing.
std::optional<std::string> refuseParallelCount(long long parallel);

} // namespace telvora::host

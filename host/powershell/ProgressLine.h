#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

struct ProgressLine {
    std::uint64_t index = 0;
    std::uint64_t total = 0;
    std::string collector;
};

inline constexpr std::string_view progressLinePrefix = "__TELVORA_PROGRESS__|";

// A line of the scan runner's standard error (terminator already removed): a progress
// line "__TELVORA_PROGRESS__|{index}|{total}|{collector}", or nothing for an ordinary line.
std::optional<ProgressLine> parseProgressLine(std::string_view line);

} // namespace telvora::host

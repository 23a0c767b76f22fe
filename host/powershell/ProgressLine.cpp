/*
 * Recognises progress lines by their prefix and splits the rest at the first two bars into two
 * numbers and a name. A line that does not fit gives nothing, not an error.
 */
#include "ProgressLine.h"

#include <limits>

namespace telvora::host {
namespace {

// Digits with one optional "+", nothing else, and the value fits in 64 bits.
std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the value cannot wrap. At 1844674407370955161 a further 5
        // still fits, while a 6 lowers the limit to 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<ProgressLine> parseProgressLine(std::string_view line) {
    if (line.size() <= progressLinePrefix.size() || !line.starts_with(progressLinePrefix))
        return std::nullopt;
    std::string_view rest = line.substr(progressLinePrefix.size());
    const auto first = rest.find('|');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = rest.find('|', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto index = parseUnsigned(rest.substr(0, first));
    const auto total = parseUnsigned(rest.substr(first + 1, second - first - 1));
    if (!index || !total) return std::nullopt;
    // Later bars belong to the name: 2|10|Windows|Update gives Windows|Update.
    return ProgressLine{*index, *total, std::string(rest.substr(second + 1))};
}

} // namespace telvora::host

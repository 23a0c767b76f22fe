#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

namespace telvora::sim {

using Clock = std::chrono::system_clock;
using Json = nlohmann::ordered_json;

// ISO 8601 in UTC with milliseconds, the form every simulated document uses.
std::string isoUtc(Clock::time_point when);

// Profiles write times as "@-3d4h" relative to the scan so that evidence never ages out.
// Returns the offset in milliseconds, or false when the text is not a relative time.
bool parseRelativeOffset(const std::string& text, long long& offsetMs);

// Replaces every relative time text inside a profile fragment by an absolute one.
Json resolveTimes(const Json& fragment, Clock::time_point now);

// Age in days of a relative time text; negative when the text is not relative.
double relativeAgeDays(const Json& timeText);

} // namespace telvora::sim

#include "text/LocalWallTime.h"

namespace telvora::text {

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
constexpr std::int64_t kMaxInstant = 8640000000000000;

// The platform's date range ends at +-8.64e15 ms; probes just past it read the edge's offset.
std::int64_t offsetWithinRange(std::int64_t epochMs, std::int64_t (*offsetAt)(std::int64_t)) {
    if (epochMs > kMaxInstant) epochMs = kMaxInstant;
    if (epochMs < -kMaxInstant) epochMs = -kMaxInstant;
    return offsetAt(epochMs);
}

} // namespace

std::int64_t instantOfWallTime(std::int64_t wallMs, std::int64_t (*offsetAt)(std::int64_t)) {
    // The offsets a day before and after bracket any single transition near this wall time.
    const std::int64_t offsetBefore = offsetWithinRange(wallMs - kMsPerDay, offsetAt);
    const std::int64_t offsetAfter = offsetWithinRange(wallMs + kMsPerDay, offsetAt);
    const std::int64_t earlier = wallMs - offsetBefore;
    const std::int64_t later = wallMs - offsetAfter;
    const bool earlierValid = offsetWithinRange(earlier, offsetAt) == offsetBefore;
    const bool laterValid = offsetWithinRange(later, offsetAt) == offsetAfter;
    if (earlierValid && laterValid) return earlier < later ? earlier : later;
    if (laterValid && !earlierValid) return later;
    // Valid with the earlier offset, or in a gap: the offset before the jump.
    return earlier;
}

} // namespace telvora::text

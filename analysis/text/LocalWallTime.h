#pragma once

#include <cstdint>

namespace telvora::text {

// The instant of a local wall time, given as milliseconds as if it were UTC, from the zone's
// offset to UTC at any instant (local = instant + offset). A wall time skipped by a forward
// jump reads with the offset before the jump; one that occurs twice takes the earlier instant,
// as a script's Date does. Both builds share this so that only the zone data differs.
std::int64_t instantOfWallTime(std::int64_t wallMs, std::int64_t (*offsetAt)(std::int64_t epochMs));

} // namespace telvora::text

#include "text/LocalWallTime.h"

#include <gtest/gtest.h>

namespace telvora::text {
namespace {

constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kTransition = 100 * 24 * kHour; // an instant, UTC

// A zone at +1 h that moves to +2 h at kTransition (a forward jump), and one that moves back.
std::int64_t springZone(std::int64_t epochMs) {
    return epochMs < kTransition ? kHour : 2 * kHour;
}
std::int64_t autumnZone(std::int64_t epochMs) {
    return epochMs < kTransition ? 2 * kHour : kHour;
}
std::int64_t fixedZone(std::int64_t) {
    return -(5 * kHour + 30 * 60000);
}

TEST(LocalWallTime, MovesForwardInAGapAndTakesTheEarlierInstantInAnOverlap) {
    // Spring: local time jumps from T+1h to T+2h; T+1h30 does not exist.
    EXPECT_EQ(instantOfWallTime(kTransition + kHour / 2, springZone), kTransition - kHour / 2);
    EXPECT_EQ(instantOfWallTime(kTransition + 3 * kHour / 2, springZone), kTransition + kHour / 2);
    EXPECT_EQ(instantOfWallTime(kTransition + 5 * kHour / 2, springZone), kTransition + kHour / 2);
    // Autumn: local time falls back from T+2h to T+1h; T+1h30 happens twice.
    EXPECT_EQ(instantOfWallTime(kTransition + 3 * kHour / 2, autumnZone), kTransition - kHour / 2);
    EXPECT_EQ(instantOfWallTime(kTransition + 5 * kHour / 2, autumnZone),
              kTransition + 3 * kHour / 2);
    EXPECT_EQ(instantOfWallTime(kTransition, autumnZone), kTransition - 2 * kHour);
    // No transition.
    EXPECT_EQ(instantOfWallTime(0, fixedZone), 5 * kHour + 30 * 60000);
}

TEST(LocalWallTime, AsksForOffsetsOnlyWithinTheDateRange) {
    static std::int64_t furthest = 0;
    furthest = 0;
    auto probe = [](std::int64_t epochMs) -> std::int64_t {
        const std::int64_t magnitude = epochMs < 0 ? -epochMs : epochMs;
        if (magnitude > furthest) furthest = magnitude;
        return kHour;
    };
    EXPECT_EQ(instantOfWallTime(8640000000000000, probe), 8640000000000000 - kHour);
    EXPECT_EQ(furthest, 8640000000000000);
    EXPECT_EQ(instantOfWallTime(-8640000000000000, probe), -8640000000000000 - kHour);
    EXPECT_EQ(furthest, 8640000000000000);
}

} // namespace
} // namespace telvora::text

/*
 * Checks rounding to a given number of decimals and the limiting of percentages to 0 to 100.
 * Results are compared exactly, without a tolerance, and signbit is used where equality cannot
 * tell -0 from 0.
 */
#include "text/Rounding.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace telvora::text {
namespace {

struct RoundingCase {
    double value;
    int decimals;
    double expected;
};

TEST(Rounding, HalvesGoTowardPositiveInfinity) {
    // Ties go up, so -2.5 gives -2. 0.49999999999999994 catches an implementation that adds 0.5
    // and floors, since that sum rounds to 1. 1.005 is stored slightly below its written value and
    // stays at 1. With -1 decimals, rounding is to tens.
    const RoundingCase cases[] = {
        {-2.5, 0, -2},
        {2.5, 0, 3},
        {-0.125, 2, -0.12},
        {0.125, 2, 0.13},
        {12.5, 0, 13},
        {-12.5, 0, -12},
        {1.5, 0, 2},
        {-1.5, 0, -1},
        {0.49999999999999994, 0, 0},
        {4503599627370497.0, 0, 4503599627370497.0},
        {87.25, 1, 87.3},
        {87.24, 1, 87.2},
        {1.005, 2, 1.0},
        {0.35, 2, 0.35},
        {99.995, 2, 100},
        {1234.5678, 1, 1234.6},
        {-7.45, 1, -7.4},
        {1e300, 2, 1e300},
        {15, -1, 20},
        {-15, -1, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfUp(c.value, c.decimals), c.expected)
            << numberText(c.value) << " to " << c.decimals;
}

TEST(Rounding, KeepsTheSignOfZeroAndPassesNonFiniteValues) {
    EXPECT_TRUE(std::signbit(roundHalfUp(-0.4)));
    EXPECT_TRUE(std::signbit(roundHalfUp(-0.5)));
    EXPECT_TRUE(std::signbit(roundHalfUp(-0.004, 2)));
    EXPECT_FALSE(std::signbit(roundHalfUp(0.4)));
    EXPECT_EQ(numberText(roundHalfUp(-0.004, 2)), "0");
    EXPECT_TRUE(std::isnan(roundHalfUp(std::numeric_limits<double>::quiet_NaN(), 1)));
    EXPECT_EQ(roundHalfUp(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

TEST(Rounding, ClampsPercentagesAndCountsNonFiniteAsZero) {
    EXPECT_EQ(clampPercent(55.5), 55.5);
    EXPECT_EQ(clampPercent(-3), 0);
    EXPECT_EQ(clampPercent(140), 100);
    EXPECT_EQ(clampPercent(std::numeric_limits<double>::quiet_NaN()), 0);
    // Infinity gives 0 and not 100, unlike a large finite value such as 140.
    EXPECT_EQ(clampPercent(std::numeric_limits<double>::infinity()), 0);
}

} // namespace
} // namespace telvora::text

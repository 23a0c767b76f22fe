/*
 * Checks the text written for doubles against fixed expectations and, for seeded random values,
 * against services::shortestNumberText. layoutShortestDigits is also tested apart, with digits and
 * point position given by hand, so a layout error can be told from an error in finding the digits.
 */
#include "text/NumberText.h"
#include "text/TextServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace telvora::text {
namespace {

struct NumberCase {
    double value;
    const char* expected;
};

// Expected texts are what Node 20 prints with String(x).
TEST(NumberText, WritesNumbersAsTheScriptDoes) {
    // Plain notation holds from 1e-6 up to just below 1e21; 1e-7 and 1e21 switch to an exponent.
    // Only the digits needed to identify the double are kept and zeros fill the rest, so
    // 12345678901234567890 ends in 67000. Negative zero loses its sign.
    const NumberCase cases[] = {
        {90, "90"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "100000000000000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"},
        {0.0001, "0.0001"},
        {1e-7, "1e-7"},
        {-1e-7, "-1e-7"},
        {5e-7, "5e-7"},
        {1e-6, "0.000001"},
        {1.5e-6, "0.0000015"},
        {0.000123, "0.000123"},
        {-0.0, "0"},
        {0.0, "0"},
        {87.5, "87.5"},
        {0.25, "0.25"},
        {-1.5, "-1.5"},
        {123.456, "123.456"},
        {1.0 / 3, "0.3333333333333333"},
        {-2.0 / 3, "-0.6666666666666666"},
        {std::ldexp(1.0, -24), "5.960464477539063e-8"},
        {std::ldexp(1.0, 89), "6.189700196426902e+26"},
        {9007199254740992.0, "9007199254740992"},
        {9007199254740994.0, "9007199254740994"},
        {1000000000000000.5, "1000000000000000.5"},
        {4503599627370495.5, "4503599627370495.5"},
        {12345678901234567890.0, "12345678901234567000"},
        {999999999999999900000.0, "999999999999999900000"},
        {1.23e-18, "1.23e-18"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.expected) << c.expected;
        // Starting from a non-empty string shows that appending keeps what is already there.
        std::string appended = "x=";
        appendNumberText(appended, c.value);
        EXPECT_EQ(appended, std::string("x=") + c.expected);
    }
}

TEST(NumberText, SignedTextUsesPlusOnlyAboveZeroAndAHyphenMinusBelow) {
    EXPECT_EQ(signedNumberText(5), "+5");
    EXPECT_EQ(signedNumberText(2.5), "+2.5");
    EXPECT_EQ(signedNumberText(0), "0");
    EXPECT_EQ(signedNumberText(-0.0), "0");
    EXPECT_EQ(signedNumberText(-5), "-5");
    EXPECT_EQ(signedNumberText(-0.5), "-0.5");
}

// The last argument is the power of ten of the first digit: "125" with 0 is 1.25 and "15" with 1
// is 15. The exponent form begins at 21 and below -6. The digits are used as given, even when
// there are eighteen of them.
TEST(NumberText, LaysOutShortestDigitsByPointPosition) {
    EXPECT_EQ(layoutShortestDigits(false, "15", 1), "15");
    EXPECT_EQ(layoutShortestDigits(false, "1", 20), "100000000000000000000");
    EXPECT_EQ(layoutShortestDigits(false, "1", 21), "1e+21");
    EXPECT_EQ(layoutShortestDigits(true, "125", 0), "-1.25");
    EXPECT_EQ(layoutShortestDigits(false, "1", -6), "0.000001");
    EXPECT_EQ(layoutShortestDigits(false, "1", -7), "1e-7");
    EXPECT_EQ(layoutShortestDigits(false, "123", -7), "1.23e-7");
    EXPECT_EQ(layoutShortestDigits(false, "123456789012345678", 21), "1.23456789012345678e+21");
}

// The exact-arithmetic fast paths must agree with the shortest round-trip digits of the C++
// library on whole numbers, short decimals and arbitrary bit patterns alike.
TEST(NumberText, FastPathsAgreeWithShortestRoundTripDigits) {
    std::mt19937_64 random(20240501);
    std::uniform_int_distribution<int> decimals(1, 9);
    std::uniform_int_distribution<std::int64_t> mantissa(-2000000000000LL, 2000000000000LL);
    // Indexed by the number of decimals, so a mantissa of 12345 with 3 decimals gives 12.345. The
    // first entry only keeps index and exponent equal, as decimals starts at 1.
    const double powers[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    int mismatches = 0;
    // The limit keeps a broad failure from flooding the output. It is tested once per round of
    // three values, so the count can end as high as twelve.
    for (int i = 0; i < 300000 && mismatches < 10; ++i) {
        double values[3];
        values[0] = static_cast<double>(mantissa(random)) / powers[decimals(random)];
        // The product is often not the double nearest to a short decimal, so a value that looks
        // short may need many more digits.
        values[1] = static_cast<double>(mantissa(random) % 100000) / 100 * 0.37;
        const std::uint64_t bits = random();
        // Copying random bits reaches doubles of any magnitude, subnormal ones included, without
        // breaking the aliasing rules.
        std::memcpy(&values[2], &bits, sizeof bits);
        for (const double value : values) {
            // Zero, NaN and the infinities are left to the fixed cases above.
            if (!std::isfinite(value) || value == 0) continue;
            const std::string expected = services::shortestNumberText(value);
            if (numberText(value) != expected) {
                ++mismatches;
                ADD_FAILURE() << expected << " written as " << numberText(value);
            }
        }
    }
}

} // namespace
} // namespace telvora::text

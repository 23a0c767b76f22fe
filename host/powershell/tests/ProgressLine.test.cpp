/*
 * Runs a table of lines through the progress parser and compares what comes back with the expected
 * fields.
 */
#include "ProgressLine.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

// For a line that is not progress, the numbers and the name are not compared.
struct Case {
    std::string line;
    bool progress;
    std::uint64_t index = 0;
    std::uint64_t total = 0;
    std::string collector;
};

TEST(ProgressLine, ParsesEveryFormOfTheProtocol) {
    const std::string p(progressLinePrefix);
    // The two long numbers lie on either side of the 64-bit limit: the one ending in 615 is the
    // largest that fits, the one ending in 616 is one too many. A name may be empty or hold bars
    // and spaces, but a space beside a number makes the line ordinary.
    const std::vector<Case> cases{
        {p + "3|29|cpu", true, 3, 29, "cpu"},
        {p + "2|10|Windows|Update", true, 2, 10, "Windows|Update"},
        {p + "+4|10|cpu", true, 4, 10, "cpu"},
        {p + "1|1|", true, 1, 1, ""},
        {p + "0|0|x", true, 0, 0, "x"},
        {p + "18446744073709551615|1|max", true, 18446744073709551615ULL, 1, "max"},
        {p + "9|3| spaced name ", true, 9, 3, " spaced name "},
        {p + "x|10|cpu", false, 0, 0, ""},
        {p, false, 0, 0, ""},
        {p + "1|2", false, 0, 0, ""},
        {p + "1", false, 0, 0, ""},
        {p + "-1|2|cpu", false, 0, 0, ""},
        {p + "++1|2|cpu", false, 0, 0, ""},
        {p + "+|2|cpu", false, 0, 0, ""},
        {p + " 1|2|cpu", false, 0, 0, ""},
        {p + "1|2 |cpu", false, 0, 0, ""},
        {p + "18446744073709551616|1|overflow", false, 0, 0, ""},
        {p + "|2|cpu", false, 0, 0, ""},
        {"__telvora_progress__|1|2|cpu", false, 0, 0, ""},
        {"noise " + p + "1|2|cpu", false, 0, 0, ""},
        {"", false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseProgressLine(c.line);
        // A mismatch ends the whole test here, with the line printed to show which case it was.
        ASSERT_EQ(parsed.has_value(), c.progress) << c.line;
        if (!parsed) continue;
        EXPECT_EQ(parsed->index, c.index) << c.line;
        EXPECT_EQ(parsed->total, c.total) << c.line;
        EXPECT_EQ(parsed->collector, c.collector) << c.line;
    }
}

} // namespace
} // namespace telvora::host

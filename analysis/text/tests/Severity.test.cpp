/*
 * Checks the rank of each severity word, from 5 for critical to 1 for none, and that any
 * difference in case or spacing gives 0.
 */
#include "text/Severity.h"

#include <gtest/gtest.h>

namespace telvora::text {
namespace {

TEST(Severity, RanksTheFiveValuesAndEverythingElseZero) {
    EXPECT_EQ(severityRank("critical"), 5);
    EXPECT_EQ(severityRank("high"), 4);
    EXPECT_EQ(severityRank("medium"), 3);
    EXPECT_EQ(severityRank("low"), 2);
    EXPECT_EQ(severityRank("none"), 1);
    EXPECT_EQ(severityRank("Critical"), 0);
    EXPECT_EQ(severityRank(" high"), 0);
    EXPECT_EQ(severityRank(""), 0);
}

} // namespace
} // namespace telvora::text

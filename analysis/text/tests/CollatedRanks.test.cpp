/*
 * Checks that CollatedRanks gives texts ranks in collated order, with equal ranks for texts that
 * collate equal, and refuses a text it was not built from.
 */
#include "text/CollatedRanks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace telvora::text {
namespace {

TEST(CollatedRanks, FollowCollatedOrderAndShareARankWhenTextsCollateEqual) {
    const std::string precomposed = "\xC3\xA9"; // é
    const std::string decomposed = "e\xCC\x81"; // e + combining acute
    // The order is shuffled and "b" appears twice, so ranks cannot come from list positions.
    const std::vector<std::string_view> texts = {"b",        "diagnosis.B", precomposed,   "a",
                                                 decomposed, "B",           "diagnosis.a", "b"};
    const CollatedRanks rank(texts);
    EXPECT_LT(rank("a"), rank("b"));
    EXPECT_LT(rank("b"), rank("B"));
    EXPECT_LT(rank("B"), rank("diagnosis.a"));
    EXPECT_LT(rank("diagnosis.a"), rank("diagnosis.B"));
    EXPECT_LT(rank("diagnosis.B"), rank(precomposed));
    // Both spellings of é differ in bytes yet collate equal.
    EXPECT_EQ(rank(precomposed), rank(decomposed));
    EXPECT_THROW(rank("not given"), std::out_of_range);
}

} // namespace
} // namespace telvora::text

/*
 * Checks how the text of a progress file becomes progress values: numbers are fitted to their
 * range, unusable members fall back, and text that is not JSON gives nothing.
 */
#include "RemediationProgress.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

TEST(RemediationProgress, MembersAreReadByTypeWithDefaults) {
    auto full = parseRemediationProgress(
        R"({"phase":"validating","message":"Checking","percent":250,"stepIndex":257,"stepTotal":5,"extra":1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->phase, "validating");
    EXPECT_EQ(full->message, "Checking");
    // 250 is capped to 100, while step 257 keeps its low 8 bits: 257 - 256 = 1.
    EXPECT_EQ(full->percent, 100u);
    EXPECT_EQ(full->stepIndex, 1);
    EXPECT_EQ(full->stepTotal, 5);

    auto odd = parseRemediationProgress(
        R"({"phase":3,"message":null,"percent":-1,"stepIndex":1.5,"stepTotal":"2"})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->phase, "remediating");
    EXPECT_EQ(odd->message, "Applying remediation");
    EXPECT_FALSE(odd->percent);
    EXPECT_FALSE(odd->stepIndex);
    EXPECT_FALSE(odd->stepTotal);

    auto notObject = parseRemediationProgress("[1,2]");
    ASSERT_TRUE(notObject) << "valid JSON of another shape applies the defaults";
    EXPECT_EQ(notObject->phase, "remediating");

    // Cut-off JSON and a bare word give no progress at all, not the defaults.
    EXPECT_FALSE(parseRemediationProgress("{\"percent\":"));
    EXPECT_FALSE(parseRemediationProgress("percent"));
    // 256 has low 8 bits of zero, and the index is then present as 0, not absent.
    EXPECT_EQ(parseRemediationProgress(R"({"percent":0,"stepIndex":256})")->stepIndex, 0);
}

} // namespace
} // namespace telvora::host

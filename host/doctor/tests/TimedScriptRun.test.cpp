#include "TimedScriptRun.h"

#include <gtest/gtest.h>

namespace telvora::doctor {
namespace {

#ifndef _WIN32
host::ChildSpec shell(const std::string& command) {
    host::ChildSpec spec;
    spec.executable = "/bin/sh";
    spec.arguments = {"-c", command};
    return spec;
}

TEST(TimedScriptRunTest, KeepsBothOutputsOfAChildThatFinishes) {
    // More than a pipe holds on each stream, so a reader that waits on one would stall.
    const auto run = runWithin(
        shell("head -c 200000 /dev/zero | tr '\\0' o; head -c 200000 /dev/zero | tr '\\0' e >&2; "
              "exit 3"),
        std::chrono::seconds(20));
    ASSERT_TRUE(run) << run.error();
    ASSERT_TRUE(run->completed);
    EXPECT_EQ(run->completed->exitCode, 3);
    EXPECT_EQ(run->completed->standardOutput.size(), 200000u);
    EXPECT_EQ(run->completed->standardError.size(), 200000u);
}

TEST(TimedScriptRunTest, EndsAChildAndWhatItStartedAtTheLimit) {
    // The grandchild holds the pipes too: the run returns only once it is gone as well.
    const auto run =
        runWithin(shell("sleep 30 & echo started; wait"), std::chrono::milliseconds(300));
    ASSERT_TRUE(run) << run.error();
    EXPECT_FALSE(run->completed);
    EXPECT_GE(run->duration, std::chrono::milliseconds(300));
    EXPECT_LT(run->duration, std::chrono::seconds(10));
}
#endif

} // namespace
} // namespace telvora::doctor

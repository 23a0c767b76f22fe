/*
 * Checks which target names count as this computer, with the computer name and domain passed in so
 * that the result does not depend on the machine running the tests.
 */
#include "LocalTarget.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

TEST(LocalTarget, NamesOfThisComputerInAnyCaseWithTrailingDots) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"", true},
        {"   ", true},
        {"localhost", true},
        {" LocalHost. ", true},
        {"127.0.0.1", true},
        {"::1", true},
        {"127.0.0.2", false},
        {"WS-042", true},
        {"ws-042...", true},
        {"ws-042.corp.example", true},
        {"WS-042.CORP.EXAMPLE.", true},
        {"ws-042.corp", false},
        {"ws-0420", false},
        {"corp.example", false},
        {"server-01", false},
        {"-DryRun", false},
    };
    // The domain is given with a trailing dot, yet "ws-042.corp.example" must match; the shorter
    // "ws-042.corp" must not.
    for (const auto& [name, local] : cases)
        EXPECT_EQ(isLocalTarget(name, "WS-042", "corp.example."), local) << "'" << name << "'";
}

TEST(LocalTarget, WithoutDomainOnlyTheBareNameMatches) {
    EXPECT_TRUE(isLocalTarget("ws-042", "WS-042", ""));
    EXPECT_FALSE(isLocalTarget("ws-042.", "", ""));
    EXPECT_FALSE(isLocalTarget("ws-042.corp.example", "WS-042", ""));
    // An empty computer name joined to the domain would spell exactly this target, and it must
    // still not match.
    EXPECT_FALSE(isLocalTarget(".corp.example", "", "corp.example"));
}

} // namespace
} // namespace telvora::host

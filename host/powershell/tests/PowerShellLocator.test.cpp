/*
 * Checks which program is chosen to run the scripts and how script arguments are formed. The
 * locator test changes the process environment, so its fixture saves the setting before the test
 * and puts it back afterwards.
 */
#include "PowerShellLocator.h"
#include "Environment.h"
#include "ScriptArguments.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace telvora::host {
namespace {

class PowerShellLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv.
        if (const char* value = std::getenv("TELVORA_POWERSHELL")) saved_ = value;
    }
    void TearDown() override {
        // A variable that was not set is removed again, not left as an empty string.
        if (saved_)
            ::setenv("TELVORA_POWERSHELL", saved_->c_str(), 1);
        else
            ::unsetenv("TELVORA_POWERSHELL");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(PowerShellLocatorTest, ExplicitSettingComesFirstThenTheSimulatorBesideTheExecutable) {
    ::setenv("TELVORA_POWERSHELL", "/opt/some/where/pwsh", 1);
    EXPECT_EQ(resolvePowerShell(), "/opt/some/where/pwsh");

    ::setenv("TELVORA_POWERSHELL", "", 1);
    // An empty setting counts as none, so the search goes on. The expected result depends on
    // whether the simulator lies beside the running test program.
    const auto simulator = runningExecutableDirectory() / "telvora-sim";
    const auto expected =
        std::filesystem::exists(simulator) ? simulator : std::filesystem::path("powershell.exe");
    EXPECT_EQ(resolvePowerShell(), expected);
}

TEST(ScriptArguments, FixedHeadTargetAndParameterLikeNames) {
    EXPECT_EQ(scriptArgumentHead("/r/scripts/runners/run-scan.ps1"),
              (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                        "Bypass", "-File", "/r/scripts/runners/run-scan.ps1"}));
    EXPECT_EQ(scriptTarget(""), "localhost");
    EXPECT_EQ(scriptTarget("PC-Büro"), "PC-Büro") << "no case folding, no other change";

    EXPECT_FALSE(refuseParameterLikeTarget("server-01"));
    EXPECT_FALSE(refuseParameterLikeTarget(""));
    auto refused = refuseParameterLikeTarget("-DryRun");
    ASSERT_TRUE(refused);
    EXPECT_EQ(
        *refused,
        "The computer name \"-DryRun\" is not valid: a computer name cannot begin with \"-\".");

    // The bytes FF and FE never occur in UTF-8, so this path has no valid text form.
    EXPECT_FALSE(scriptPathText(std::filesystem::path("/tmp/\xff\xfe/run.ps1")));
    EXPECT_EQ(scriptPathText("/tmp/ok/run.ps1"), "/tmp/ok/run.ps1");
}

} // namespace
} // namespace telvora::host

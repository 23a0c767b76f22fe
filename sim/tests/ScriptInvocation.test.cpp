/*
 * Checks how the launcher's argument list becomes a ScriptInvocation and which lists are refused.
 * The first two tests call the parsing functions directly, and the last one starts the simulator
 * to see that a refusal ends in exit code 1 with a message on standard error.
 */
#include "scan/ScriptInvocation.h"
#include "SimProcess.h"
#include "machine/SimFailure.h"

#include <gtest/gtest.h>

using namespace telvora::sim;
using telvora::sim::testing::ProcessResult;
using telvora::sim::testing::runSimulator;
using telvora::sim::testing::SimWorld;

TEST(ScriptInvocation, ReadsTheLauncherArgumentList) {
    const ScriptInvocation scan = parseInvocation(
        {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-File",
         "C:\\Users\\a\\AppData\\Local\\Temp\\telvora-runtime-1\\scripts\\runners\\run-scan.ps1",
         "-TargetComputerName", "pc 01"});
    // Whatever comes before the scripts folder is dropped and backslashes become forward slashes,
    // so Windows and POSIX paths give the same relative name.
    EXPECT_EQ(scan.relativeScript, "runners/run-scan.ps1");
    EXPECT_EQ(scan.targetComputerName, "pc 01");
    EXPECT_FALSE(scan.dryRun);

    const ScriptInvocation single =
        parseInvocation({"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-File",
                         "/tmp/scripts/x/scripts/runners/run-single-collector.ps1", "-Collector",
                         "sfc-verify-only", "-TargetComputerName", "localhost"});
    // This path has two folders named scripts, and the result starts after the second.
    EXPECT_EQ(single.relativeScript, "runners/run-single-collector.ps1");
    EXPECT_EQ(single.collector, "sfc-verify-only");

    const ScriptInvocation preview =
        parseInvocation({"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-File",
                         "/r/scripts/remediations/cleanupTemporaryFiles.ps1", "-TargetComputerName",
                         "localhost", "-DryRun"});
    EXPECT_TRUE(preview.dryRun);
}

TEST(ScriptInvocation, RejectsWhatTheLauncherNeverSends) {
    // In order: no arguments, no -File, -File without a path, an option without its value, and an
    // unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"-NoProfile", "-Command", "Get-Date"},
        {"-NoProfile", "-File"},
        {"-File", "/r/scripts/runners/run-scan.ps1", "-TargetComputerName"},
        {"-File", "/r/scripts/runners/run-scan.ps1", "-Force"},
    };
    for (const auto& arguments : bad)
        EXPECT_THROW(parseInvocation(arguments), SimFailure);
    // A refused path gives an empty string and no exception. The folder must be named exactly
    // scripts, and the folder below it must be an accepted one.
    EXPECT_EQ(scriptBelowScriptsFolder("/r/other/run-scan.ps1"), "");
    EXPECT_EQ(scriptBelowScriptsFolder("/r/myscripts/runners/run-scan.ps1"), "");
    EXPECT_EQ(scriptBelowScriptsFolder("/r/scripts/evil/run-scan.ps1"), "");
}

TEST(ScriptInvocation, MissingOrForeignScriptsExitWithAMessage) {
    SimWorld world;
    ProcessResult result =
        runSimulator({"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-File",
                      (world.root() / "runtime" / "scripts" / "runners" / "missing.ps1").string()},
                     world.environment());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("does not exist"), std::string::npos) << result.err;

    // The message differs from the one for a missing file: this script is refused because it is
    // not simulated.
    result = world.run("common/TelvoraJson.ps1", {});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("does not simulate"), std::string::npos) << result.err;

    result = world.run("runners/run-scan.ps1", {"-Unknown", "x"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Unknown"), std::string::npos) << result.err;
}

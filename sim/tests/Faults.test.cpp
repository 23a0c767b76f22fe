/*
 * Makes the simulator misbehave on purpose and checks that each fault shows up in the form a
 * caller would meet: exit code, signal, broken output or a recorded limitation. Faults are chosen
 * through the world's environment or through a profile's own "faults" list. An environment setting
 * stays in force for later runs in the same world, so tests that scan again afterwards first
 * replace it. The repair tests also check that a failed or killed repair leaves the machine's
 * readings as they were.
 */
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>

using namespace telvora::sim::testing;

namespace {

// Counts occurrences of the marker, not line ends, so a line cut off after its marker still
// counts. Searching on from at + 1 moves past the match just found and ends the loop when none is
// left.
int progressLineCount(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("__TELVORA_PROGRESS__|"); at != std::string::npos;
         at = text.find("__TELVORA_PROGRESS__|", at + 1))
        ++count;
    return count;
}

} // namespace

TEST(Faults, ScanFaultsProduceTheFailuresTheyName) {
    SimWorld world;
    // Each call overwrites the previous fault, so the runs below do not add up.
    const auto scanWith = [&](const std::string& fault) {
        world.environment()["TELVORA_SIM_FAULT"] = fault;
        return world.run("runners/run-scan.ps1", {"-TargetComputerName", "localhost"});
    };

    ProcessResult result = scanWith("malformed-json");
    EXPECT_EQ(result.exitCode, 0);
    // With exceptions turned off, parse returns a discarded value for invalid text. The exit code
    // is 0 here, so only the output reveals this fault.
    EXPECT_TRUE(Json::parse(result.out, nullptr, false).is_discarded());

    result = scanWith("exit-nonzero");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.err.empty());
    EXPECT_TRUE(result.out.empty());

    result = scanWith("crash-mid-scan");
    EXPECT_EQ(result.signal, SIGKILL);
    // Progress goes to standard error, so the 12 reports made before the kill survive although
    // standard output holds no complete JSON.
    EXPECT_EQ(progressLineCount(result.err), 12);
    EXPECT_TRUE(Json::parse(result.out, nullptr, false).is_discarded());

    result = scanWith("odd-progress");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.err.find("__TELVORA_PROGRESS__|x|23|cpu"), std::string::npos);
    EXPECT_NE(result.err.find("|Windows|Update"), std::string::npos);
    // The odd lines stay on standard error and the payload on standard output still parses.
    EXPECT_FALSE(Json::parse(result.out, nullptr, false).is_discarded());

    result = scanWith("collector-timeout:cpu");
    ASSERT_EQ(result.exitCode, 0);
    const Json payload = Json::parse(result.out);
    // One of the 23 collectors timed out, leaving 22. The scan itself still exits with 0 and names
    // the lost collector in its limitations.
    EXPECT_EQ(payload["runtime"]["completedCollectorCount"], 22);
    ASSERT_EQ(payload["runtime"]["limitations"].size(), 1u);
    EXPECT_EQ(payload["runtime"]["limitations"][0]["collector"], "cpu");
    EXPECT_EQ(payload["runtime"]["limitations"][0]["category"], "timeout");
    // A signal whose collector failed stays in the payload with status "unknown" and does not
    // disappear.
    EXPECT_EQ(signalById(payload, "cpu.load.average")["status"], "unknown");
}

TEST(Faults, ProfileSwitchesWorkLikeTheEnvironment) {
    SimWorld world;
    const auto extra = world.root() / "profiles";
    // The directory has to exist first, because an output stream does not create missing folders.
    std::filesystem::create_directories(extra);
    // The stream is a temporary, closed at the end of the statement, so the profile is fully
    // written before a simulator process looks for it.
    std::ofstream(extra / "flaky.json")
        << R"({"profile": "flaky", "extends": "healthy-workstation", "names": ["flaky-pc"],
              "computerName": "FLAKY-01", "faults": ["collector-timeout:storage"]})";
    world.environment()["TELVORA_SIM_PROFILES"] = extra.string();
    const Json payload = world.scan("flaky-pc");
    EXPECT_EQ(payload["computerName"], "FLAKY-01");
    EXPECT_EQ(payload["runtime"]["limitations"][0]["collector"], "storage");
    EXPECT_EQ(signalById(payload, "storage.systemDrive.freeSpace")["status"], "unknown");
    // The fault belongs to flaky-pc alone: the machine whose profile it extends scans without
    // limitations in the same world.
    EXPECT_EQ(world.scan("healthy-pc")["runtime"]["limitations"].size(), 0u);
}

TEST(Faults, RepairThatFailsValidationChangesNothing) {
    SimWorld world;
    world.environment()["TELVORA_SIM_FAULT"] = "validation-fails";
    const Json result =
        world.remediate("remediations/restoreComponentStore.ps1", "servicing-pc", false);
    EXPECT_EQ(result["status"], "validation_failed");
    EXPECT_FALSE(result["validation"]["passed"].get<bool>());
    for (const auto& check : result["validation"]["checks"]) {
        EXPECT_FALSE(check["passed"].get<bool>());
        EXPECT_EQ(check["before"], check["after"]);
    }
    // The setting would otherwise still apply to the scan that reads the state back.
    world.environment()["TELVORA_SIM_FAULT"] = "";
    EXPECT_EQ(signalById(world.scan("servicing-pc"), "componentStore.health")["rawData"]["state"],
              "repairable");
}

TEST(Faults, HangingRepairRunsUntilKilled) {
    SimWorld world;
    const auto progress = world.root() / "hang-progress.json";
    world.environment()["TELVORA_SIM_FAULT"] = "repair-hangs";
    world.environment()["TELVORA_REMEDIATION_PROGRESS_FILE"] = progress.string();
    // Started without waiting for its end, unlike the runs above, because this process does not
    // finish by itself. The test owns the pid and has to reap it.
    const pid_t pid = startSimulator(world.launch("remediations/cleanupTemporaryFiles.ps1",
                                                  {"-TargetComputerName", "localhost"}),
                                     world.environment());
    ASSERT_GT(pid, 0);
    // It reports its second step, then stops responding.
    for (int i = 0; i < 200 && !std::filesystem::exists(progress); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop waits at most 200 times 50 ms, ten seconds, and leaves early once the progress file
    // appears.
    ASSERT_TRUE(std::filesystem::exists(progress));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running. A pid here would mean it
    // had already ended during the half second.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the repair ended on its own";
    kill(pid, SIGKILL);
    // This call blocks until the killed child is gone and collects it, which fills in the status
    // and leaves no zombie.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Killed half-way, the machine is as it was.
    world.environment()["TELVORA_SIM_FAULT"] = "";
    EXPECT_EQ(signalById(world.scan("localhost"),
                         "storage.systemDrive.freeSpace")["rawData"]["freeSpaceGb"],
              431.4);
}

/*
 * Follows scan jobs through the registry with shell scripts as the runner. A start checks the
 * target and the runner before it makes a job; a worker then turns progress lines from stderr into
 * status changes and keeps stdout as the result. Tests wait for the job to end before they compare
 * status, payload and events, because all of these come from another thread. Failures, a killed
 * runner, a stop and a sink that throws are covered as well.
 */
#include "JobHarness.h"
#include "ScanRun.h"

#include <gtest/gtest.h>
#include <regex>

namespace telvora::host {
namespace {

using testing::JobHarness;

// False for an unknown job as well, so a wait on a wrong id fails by time instead of reading a
// missing status.
bool finished(const ScanJobRegistry& scans, const std::string& jobId) {
    auto status = scans.status(jobId);
    return status && ((*status)["state"] == "completed" || (*status)["state"] == "failed");
}

// Joins state and message into one line per event, so a single comparison checks the content,
// number and order of events.
std::vector<std::string> messagesOf(const std::vector<nlohmann::ordered_json>& events) {
    std::vector<std::string> messages;
    for (const auto& event : events)
        messages.push_back(event["state"].get<std::string>() + ": " +
                           event["message"].get<std::string>());
    return messages;
}

TEST(ScanJobs, CompletedJobKeepsItsLastProgressAndItsResult) {
    // The second progress line has a bar inside the collector name: everything after the third bar
    // is the name, so it must read "cpu|load". The warning lacks the progress mark and must cause
    // no event.
    JobHarness harness({{"runners/run-scan.ps1", R"(
P=__TELVORA_PROGRESS__
printf '%s|1|2|system\n' $P >&2
printf '%s|2|2|cpu|load\n' $P >&2
printf 'ignored warning\n' >&2
printf '{"computerName":"%s"}' "$2"
)"}});
    ScanJobRegistry scans(harness.runtime, harness.events);
    auto jobId = scans.start(std::nullopt);
    ASSERT_TRUE(jobId) << jobId.error();
    EXPECT_TRUE(std::regex_match(*jobId, std::regex("scan-[0-9]{13}-1"))) << *jobId;
    ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));

    auto status = scans.status(*jobId);
    ASSERT_TRUE(status);
    std::vector<std::string> keys;
    for (const auto& item : status->items())
        keys.push_back(item.key());
    // The order of the members is checked too, and the payload is not among them: it is fetched
    // only through the result call.
    EXPECT_EQ(keys, (std::vector<std::string>{"jobId", "state", "message", "startedAtMs",
                                              "finishedAtMs", "error", "currentCollector",
                                              "collectorIndex", "collectorTotal", "simulated"}));
    EXPECT_EQ((*status)["state"], "completed");
    EXPECT_EQ((*status)["message"], "Scan completed");
    EXPECT_EQ((*status)["currentCollector"], "cpu|load");
    EXPECT_EQ((*status)["collectorIndex"], 2);
    EXPECT_EQ((*status)["collectorTotal"], 2);
    EXPECT_EQ((*status)["simulated"], false);
    EXPECT_TRUE((*status)["error"].is_null());
    // Equal times are allowed because a short script can end within the millisecond it started in.
    EXPECT_GE((*status)["finishedAtMs"].get<std::uint64_t>(),
              (*status)["startedAtMs"].get<std::uint64_t>());
    EXPECT_FALSE(status->contains("result"));

    // Fetched twice to show that reading a result does not use it up.
    for (int fetch = 0; fetch < 2; ++fetch) {
        auto payload = scans.result(*jobId);
        ASSERT_TRUE(payload) << payload.error();
        EXPECT_EQ(*payload, R"({"computerName":"localhost"})");
    }
    EXPECT_EQ(messagesOf(harness.events.finalForJob(*jobId)),
              (std::vector<std::string>{
                  "queued: Preparing Windows scan",
                  "running: Collecting Windows diagnostic signals", "running: Collecting system",
                  "running: Collecting cpu|load", "completed: Scan completed"}));
    for (const auto& [name, payload] : harness.events.all())
        EXPECT_EQ(name, "telvora://scan-job");
}

TEST(ScanJobs, AJobTheSimulatorAnsweredSaysSoInItsStatusAndItsLastEvent) {
    JobHarness harness({{"runners/run-scan.ps1",
                         R"(printf '{"computerName":"%s","simulated":true,"signals":[]}' "$2")"}});
    ScanJobRegistry scans(harness.runtime, harness.events);
    auto jobId = scans.start("pc-1");
    ASSERT_TRUE(jobId) << jobId.error();
    ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
    EXPECT_EQ((*scans.status(*jobId))["simulated"], true);
    const auto events = harness.events.finalForJob(*jobId);
    ASSERT_FALSE(events.empty());
    // The mark is part of the payload, so earlier events can only report the default.
    EXPECT_EQ(events.front()["simulated"], false) << "not known before the result";
    EXPECT_EQ(events.back()["state"], "completed");
    EXPECT_EQ(events.back()["simulated"], true);
}

TEST(ScanJobs, FailedRunsAndTheirResults) {
    struct Case {
        std::string body;
        std::string error;
    };
    // Only the line end is removed from stderr; the spaces around the text stay, unlike in
    // remediation errors. A runner that prints nothing leaves the text ending after the colon and
    // space.
    const std::vector<Case> cases{
        {"printf '  disk on fire  \\n' >&2; exit 3\n", "Telvora scan failed:   disk on fire  "},
        {"exit 1\n", "Telvora scan failed: "},
    };
    for (const auto& c : cases) {
        JobHarness harness({{"runners/run-scan.ps1", c.body}});
        ScanJobRegistry scans(harness.runtime, harness.events);
        auto jobId = scans.start("pc-1");
        ASSERT_TRUE(jobId);
        ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
        auto status = scans.status(*jobId);
        EXPECT_EQ((*status)["state"], "failed");
        EXPECT_EQ((*status)["message"], "Scan failed");
        EXPECT_EQ((*status)["error"], c.error);
        EXPECT_TRUE((*status)["currentCollector"].is_null()) << "no progress line was printed";
        EXPECT_TRUE((*status)["collectorIndex"].is_null());
        auto result = scans.result(*jobId);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
    }
}

TEST(ScanJobs, ResultTooEarlyUnknownIdsAndHangingRunnerKilled) {
    // The runner records its process id where the test can find it, then hangs.
    testing::TemporaryFolder scratch;
    const auto pidFile = scratch.path() / "runner.pid";
    // Replacing the shell by exec keeps the process id, so the id in the file is that of the
    // sleeping process. The file lies in a separate folder because the script text needs its path
    // before the harness exists.
    JobHarness hanging(
        {{"runners/run-scan.ps1", "echo $$ > '" + pidFile.string() + "'\nexec sleep 600\n"}});
    ScanJobRegistry scans(hanging.runtime, hanging.events);
    auto jobId = scans.start("localhost");
    ASSERT_TRUE(jobId);
    auto early = scans.result(*jobId);
    ASSERT_FALSE(early);
    // Both texts are right: the worker may or may not have begun when the result is asked for.
    EXPECT_TRUE(early.error() == "Scan job " + *jobId + " is still queued." ||
                early.error() == "Scan job " + *jobId + " is still running.")
        << early.error();

    auto unknown = scans.status("scan-0-0");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "Unknown scan job: scan-0-0");
    EXPECT_EQ(scans.result("nope").error(), "Unknown scan job: nope");

    // Waits for content, not just for the file, since the shell creates the file before it writes
    // the id.
    ASSERT_TRUE(testing::eventually([&] { return !testing::readFile(pidFile).empty(); }));
    const pid_t runner = std::stoi(testing::readFile(pidFile));
    ASSERT_EQ(::kill(runner, SIGKILL), 0);
    ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
    // A runner ended by a signal is a failed scan, and with no stderr only the prefix remains.
    EXPECT_EQ((*scans.status(*jobId))["error"], "Telvora scan failed: ");
}

TEST(ScanJobs, TargetsAreTrimmedDefaultedAndNeverReadAsParameters) {
    // Prints each argument in its own brackets, so a name split at its space would show as two.
    JobHarness harness({{"runners/run-scan.ps1", "printf '[%s]' \"$@\"\n"}});
    ScanJobRegistry scans(harness.runtime, harness.events);
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
        {std::nullopt, "[-TargetComputerName][localhost]"},
        {"   ", "[-TargetComputerName][localhost]"},
        {"  Server 01\t", "[-TargetComputerName][Server 01]"},
    };
    for (const auto& [target, expected] : cases) {
        auto jobId = scans.start(target);
        ASSERT_TRUE(jobId);
        ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
        EXPECT_EQ(*scans.result(*jobId), expected);
    }
    const auto before = harness.events.all().size();
    // The blank is trimmed before the check, so it cannot hide the leading dash. Passed on, the
    // name could be taken for a switch of the script.
    auto refused = scans.start(" -DryRun");
    ASSERT_FALSE(refused);
    EXPECT_EQ(
        refused.error(),
        "The computer name \"-DryRun\" is not valid: a computer name cannot begin with \"-\".");
    EXPECT_EQ(harness.events.all().size(), before) << "no job made";
}

TEST(ScanJobs, StartFailsWithoutAJobWhenTheRuntimeOrTheRunnerIsMissing) {
    // The runtime holds a collector but no runner, so unpacking works and the missing runner is
    // what start reports.
    JobHarness noRunner({{"collectors/cpu.ps1", "exit 0\n"}});
    ScanJobRegistry scans(noRunner.runtime, noRunner.events);
    auto missing = scans.start(std::nullopt);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              "Telvora scan script not found at: " +
                  (noRunner.folder.path() / "runtime/scripts/runners/run-scan.ps1").string());

    JobHarness damaged({{"runners/run-scan.ps1", "exit 0\n"}});
    // The byte is changed after the harness is built, and the check made during start must find
    // it.
    damaged.table.damageStoredByte("runners/run-scan.ps1", 0);
    ScanJobRegistry damagedScans(damaged.runtime, damaged.events);
    auto failed = damagedScans.start(std::nullopt);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(),
              "Embedded Telvora runtime integrity check failed for runners/run-scan.ps1");
    EXPECT_TRUE(noRunner.events.all().empty());
    EXPECT_TRUE(damaged.events.all().empty());
}

TEST(ScanJobs, EmissionFailuresAreIgnored) {
    // Every emission throws, yet the job must reach its end and keep its payload. The sink is
    // declared before the registry because the registry holds a reference to it.
    struct ThrowingSink : EventSink {
        void emit(std::string_view, const nlohmann::ordered_json&) override {
            throw std::runtime_error("gone");
        }
    } sink;
    JobHarness harness({{"runners/run-scan.ps1", "printf 'ok'\n"}});
    ScanJobRegistry scans(harness.runtime, sink);
    auto jobId = scans.start(std::nullopt);
    ASSERT_TRUE(jobId);
    ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
    EXPECT_EQ(*scans.result(*jobId), "ok");
}

TEST(ScanJobs, AStoppedScanEndsItsRunnerAndFailsAsStopped) {
    // The progress line tells the test that the runner is active; the long sleep then keeps it
    // there. The payload after the sleep must never become the result.
    JobHarness harness({{"runners/run-scan.ps1", R"(
P=__TELVORA_PROGRESS__
printf '%s|1|23|system\n' $P >&2
sleep 60
printf '{"late":true}'
)"}});
    ScanJobRegistry scans(harness.runtime, harness.events);
    auto jobId = scans.start(std::string("pc-1"));
    ASSERT_TRUE(jobId) << jobId.error();
    // Stopping only after the first progress line makes sure that a running script is ended, not a
    // job still in the queue.
    ASSERT_TRUE(testing::eventually([&] {
        auto status = scans.status(*jobId);
        return status && (*status)["collectorIndex"] == 1;
    }));
    ASSERT_TRUE(scans.stop(*jobId));
    // Success from stop does not mean that the job has already ended, so its end is awaited before
    // the status is read.
    ASSERT_TRUE(testing::eventually([&] { return finished(scans, *jobId); }));
    auto status = scans.status(*jobId);
    EXPECT_EQ((*status)["state"], "failed");
    EXPECT_EQ((*status)["error"], std::string(scanStoppedMessage));
    EXPECT_FALSE(scans.result(*jobId));

    // An ended job forgets its record when asked; stopping it again is an unknown job.
    scans.forget(*jobId);
    EXPECT_FALSE(scans.status(*jobId));
    EXPECT_FALSE(scans.stop(*jobId));
    EXPECT_FALSE(scans.stop("scan-0-0"));
}

} // namespace
} // namespace telvora::host

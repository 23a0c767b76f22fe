/*
 * Starts many jobs from many threads and checks that the registries keep them apart. Scan starts
 * must give one job per call, while equal remediation starts must share a single job. Starter
 * threads store the ids by slot, polling continues while the jobs run, and payloads and events are
 * compared once the jobs have ended.
 */
#include "JobHarness.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace telvora::host {
namespace {

using testing::JobHarness;

// Many scans at once while pollers read every status and result: each job ends completed
// with its own payload, and its events arrive in the order of its states.
TEST(JobConcurrency, ManyScansWithManyPollersAndOneListener) {
    // The runner gets "-TargetComputerName" as its first argument and the computer name as "$2",
    // so each payload names its own job. The five progress lines go to stderr, apart from the
    // payload on stdout.
    JobHarness harness({{"runners/run-scan.ps1", R"(
i=1
while [ $i -le 5 ]; do printf '__TELVORA_PROGRESS__|%d|5|c%d\n' $i $i >&2; i=$((i+1)); done
printf 'payload for %s' "$2"
)"}});
    // Declared after the harness so that it is destroyed first: its destructor waits for workers
    // that still use the harness's runtime and events.
    ScanJobRegistry scans(harness.runtime, harness.events);
    constexpr int jobCount = 24;
    std::vector<std::string> ids(jobCount);
    {
        std::vector<std::thread> starters;
        for (int i = 0; i < jobCount; ++i) {
            starters.emplace_back([&, i] {
                auto jobId = scans.start("pc-" + std::to_string(i));
                // Each thread writes only its own element of a vector already at full size, so no
                // lock is needed.
                ids[i] = jobId ? *jobId : "failed: " + jobId.error();
            });
        }
        for (auto& starter : starters)
            starter.join();
    }
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(),
              static_cast<std::size_t>(jobCount));

    std::atomic<bool> done{false};
    std::atomic<long> polls{0};
    std::vector<std::thread> pollers;
    for (int p = 0; p < 8; ++p) {
        pollers.emplace_back([&, p] {
            while (!done) {
                // Pollers share the jobs by remainder: poller 1 reads 1, 4, 7 and so on. With
                // eight pollers, each job is read by at least two.
                for (int i = p % 3; i < jobCount; i += 3) {
                    auto status = scans.status(ids[i]);
                    ASSERT_TRUE(status) << status.error();
                    // The return value is dropped because an error is normal while the job is
                    // still running; the call is here to compete with the workers.
                    scans.result(ids[i]);
                    ++polls;
                }
            }
        });
    }
    const bool allEnded = testing::eventually(
        [&] {
            for (const auto& id : ids) {
                if ((*scans.status(id))["state"] != "completed") return false;
            }
            return true;
        },
        std::chrono::seconds(120));
    // The pollers must be told to end and be joined before the assertion below, since a failed
    // assertion returns and destroying a joinable thread terminates the process.
    done = true;
    for (auto& poller : pollers)
        poller.join();
    ASSERT_TRUE(allEnded);
    EXPECT_GT(polls.load(), 0);

    for (int i = 0; i < jobCount; ++i) {
        EXPECT_EQ(*scans.result(ids[i]), "payload for pc-" + std::to_string(i));
        const auto events = harness.events.finalForJob(ids[i]);
        ASSERT_EQ(events.size(), 8u) << "queued, running, five collectors, completed";
        EXPECT_EQ(events.front()["state"], "queued");
        EXPECT_EQ(events.back()["state"], "completed");
        // Events 2 to 6 are the collectors, so event 2 carries index 1 and event 6 carries index
        // 5.
        for (std::size_t k = 2; k < 7; ++k)
            EXPECT_EQ(events[k]["collectorIndex"], k - 1);
    }
}

TEST(JobConcurrency, SimultaneousRemediationStartsMakeOneJob) {
    // The short sleep keeps the first job active while the other threads call start; a start after
    // its end would get a new job.
    JobHarness harness({{"remediations/cleanupTemporaryFiles.ps1", "sleep 0.2; printf done\n"}});
    RemediationJobSettings settings = defaultRemediationJobSettings();
    const auto progress = harness.folder.path();
    settings.progressFolder = [progress]() -> Result<std::filesystem::path> { return progress; };
    settings.pollInterval = std::chrono::milliseconds(20);
    RemediationJobRegistry remediations(harness.runtime, harness.events, settings);

    std::vector<std::string> ids(12);
    std::vector<std::thread> starters;
    for (int i = 0; i < 12; ++i) {
        starters.emplace_back([&, i] {
            auto jobId =
                remediations.start("storage.cleanupTemporaryFiles", false, true, "localhost");
            ids[i] = jobId ? *jobId : jobId.error();
            remediations.findActive("storage.cleanupTemporaryFiles", std::nullopt);
        });
    }
    for (auto& starter : starters)
        starter.join();
    // Equal error texts would also leave one entry in the set, so the wait for completion below is
    // what shows that the entry is a job id.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
    ASSERT_TRUE(testing::eventually(
        [&] { return (*remediations.status(ids[0]))["state"] == "completed"; }));
    EXPECT_EQ(*remediations.result(ids[0]), "done");
}

} // namespace
} // namespace telvora::host

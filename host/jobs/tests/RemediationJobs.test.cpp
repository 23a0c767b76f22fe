/*
 * Runs remediation jobs from start to end with shell scripts in place of the real ones. A start is
 * either refused at once or returns a job id; the job's later course is read through its status,
 * result and recorded events. Scripts that must pause wait for gate files, which lets a test look
 * at a job in a known state before it moves on. The cases cover refusals, previews, progress
 * files, failures and the sharing of one active job.
 */
#include "Environment.h"
#include "JobHarness.h"
#include "LocalTarget.h"

#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace telvora::host {
namespace {

using testing::JobHarness;
using testing::waitFor;

constexpr const char* cleanup = "remediations/cleanupTemporaryFiles.ps1";

// The lambda holds its own copy of the path because callers pass a temporary, which is gone by the
// time a job asks for the folder. The short interval lets tests see progress changes quickly.
RemediationJobSettings quickSettings(const std::filesystem::path& progressFolder) {
    RemediationJobSettings settings = defaultRemediationJobSettings();
    settings.progressFolder = [progressFolder]() -> Result<std::filesystem::path> {
        return progressFolder;
    };
    settings.pollInterval = std::chrono::milliseconds(40);
    return settings;
}

// Member order matters: the registry is built from the harness's runtime, events and folder, so
// the harness must come first, and it is then destroyed last. The progress folder is created in
// the constructor body, before a test can start a job.
struct Remediations {
    explicit Remediations(JobHarness::Scripts scripts) : harness(scripts) {
        std::filesystem::create_directories(progressFolder());
    }
    std::filesystem::path progressFolder() const { return harness.folder.path() / "progress"; }
    // An unknown job counts as not finished, so a wait on a wrong id runs into its time limit
    // instead of reading a missing status.
    bool finished(const std::string& jobId) const {
        auto status = registry.status(jobId);
        return status && ((*status)["state"] == "completed" || (*status)["state"] == "failed");
    }
    // Dereferences without a check, so the job must be known to the registry.
    nlohmann::ordered_json status(const std::string& jobId) const {
        return *registry.status(jobId);
    }

    JobHarness harness;
    RemediationJobRegistry registry{harness.runtime, harness.events,
                                    quickSettings(progressFolder())};
};

TEST(RemediationJobs, RefusalsComeBeforeAnyJobExists) {
    Remediations r({{cleanup, "exit 0\n"}});
    struct Case {
        std::string id;
        bool dryRun, confirmed;
        std::optional<std::string> target;
        std::string error;
    };
    // Each row breaks one rule. The blank id is tried as a preview so that the missing
    // confirmation cannot be the reason, and "-DryRun" is tried with confirmation given, so it is
    // refused for its target alone.
    const std::vector<Case> cases{
        {"storage.cleanupTemporaryFiles", false, false, std::nullopt,
         "Remediation execution requires explicit user confirmation."},
        {"   ", true, false, std::nullopt, "A remediation identifier is required."},
        {"storage.cleanupTemporaryFiles", true, false, "server-01",
         "Remote remediation execution is not enabled yet."},
        {"storage.cleanupTemporaryFiles", true, false, "127.0.0.2",
         "Remote remediation execution is not enabled yet."},
        {"storage.cleanupTemporaryFiles", true, true, "-DryRun",
         "Remote remediation execution is not enabled yet."},
    };
    for (const auto& c : cases) {
        auto started = r.registry.start(c.id, c.dryRun, c.confirmed, c.target);
        ASSERT_FALSE(started) << c.error;
        EXPECT_EQ(started.error(), c.error);
    }
    EXPECT_TRUE(r.harness.events.all().empty());
    // Finding no active job is a success that holds JSON null, not an error.
    EXPECT_TRUE((*r.registry.findActive("storage.cleanupTemporaryFiles", std::nullopt)).is_null());
}

TEST(RemediationJobs, PreviewRunsWithDryRunAndReturnsTheScriptOutput) {
    // The script reports its arguments and progress path on stdout, then writes 99 percent to the
    // progress file. A preview that read this file would show 99 in its status instead of 5.
    Remediations r({{cleanup, R"(
printf '{"args":"%s","progress":"%s"}' "$*" "$TELVORA_REMEDIATION_PROGRESS_FILE"
echo '{"percent":99}' > "$TELVORA_REMEDIATION_PROGRESS_FILE"
)"}});
    // The padded id must be trimmed to be recognised, and the blank target must reach the script
    // as "localhost". No confirmation is given because a preview does not need it.
    auto jobId = r.registry.start("  storage.cleanupTemporaryFiles ", true, false, "  ");
    ASSERT_TRUE(jobId) << jobId.error();
    // The final 1 shows that this is the first job of a fresh registry.
    EXPECT_TRUE(std::regex_match(*jobId, std::regex("remediation-[0-9]{13}-1"))) << *jobId;
    ASSERT_TRUE(testing::eventually([&] { return r.finished(*jobId); }));

    const auto progressFile = r.progressFolder() / ("telvora-" + *jobId + "-progress.json");
    const auto result = r.registry.result(*jobId);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, R"({"args":"-TargetComputerName localhost -DryRun","progress":")" +
                           progressFile.string() + "\"}");
    EXPECT_FALSE(std::filesystem::exists(progressFile)) << "deleted after a preview";

    const auto events = r.harness.events.finalForJob(*jobId);
    ASSERT_EQ(events.size(), 3u);
    // Comparing the dumped text also fixes the order of the members, which a comparison of values
    // would not show so plainly. The two times differ on every run, so they are copied from the
    // event itself. The blank target is reported as an empty string although the script received
    // "localhost".
    EXPECT_EQ(
        events[0].dump(),
        nlohmann::ordered_json::parse(
            R"({"jobId":")" + *jobId +
            R"(","remediationId":"storage.cleanupTemporaryFiles","targetComputerName":"","dryRun":true,"state":"queued",)"
            R"("message":"Preparing remediation","phase":"preparing","percent":1,"stepIndex":1,"stepTotal":1,"startedAtMs":)" +
            std::to_string(events[0]["startedAtMs"].get<std::uint64_t>()) +
            R"(,"lastActivityAtMs":)" +
            std::to_string(events[0]["lastActivityAtMs"].get<std::uint64_t>()) +
            R"(,"finishedAtMs":null,"error":null})")
            .dump());
    EXPECT_EQ(events[1]["message"], "Previewing remediation changes");
    EXPECT_EQ(events[1]["percent"], 5) << "the progress file is not read during a preview";
    EXPECT_EQ(events[2]["state"], "completed");
    EXPECT_EQ(events[2]["message"], "Remediation completed");
    // Completion leaves the phase as it was, so a preview ends with the phase it was queued with.
    EXPECT_EQ(events[2]["phase"], "preparing");
    EXPECT_FALSE(events[2]["finishedAtMs"].is_null());
}

TEST(RemediationJobs, RealRunFollowsTheProgressFileUntilTheScriptExits) {
    // This first fixture only lends its folder for the gates: the script text needs their paths
    // before the fixture that runs it can be built. Being declared first, it also outlives the
    // running one.
    Remediations r({});
    // The script goes through three stages, each held by a gate: a valid text with values out of
    // range, then the same text again followed by broken JSON, and last a text whose members
    // mostly have the wrong type. Only the first and the last may change the job.
    const std::string script =
        "P=\"$TELVORA_REMEDIATION_PROGRESS_FILE\"\n"
        "printf '{\"phase\":\"stopping\",\"message\":\"Stopping services\",\"percent\":250,"
        "\"stepIndex\":257,\"stepTotal\":5}' > \"$P\"\n" +
        waitFor(r.harness.gate("seen-first")) +
        "printf '{\"phase\":\"stopping\",\"message\":\"Stopping services\",\"percent\":250,"
        "\"stepIndex\":257,\"stepTotal\":5}' > \"$P\"\n"
        "printf '{not json' > \"$P\"\n" +
        waitFor(r.harness.gate("checked-quiet")) +
        "printf '{\"message\":7,\"percent\":-3,\"stepIndex\":2.5,\"stepTotal\":4}' > \"$P\"\n" +
        waitFor(r.harness.gate("seen-second")) + "printf 'result document'\n";
    Remediations run({{"remediations/resetWindowsUpdateComponents.ps1", script}});
    auto jobId = run.registry.start("windowsUpdate.resetComponents", false, true, "LOCALHOST.");
    ASSERT_TRUE(jobId) << jobId.error();

    // The file says 250, which is capped to 100, so this value shows that the first text was read.
    ASSERT_TRUE(testing::eventually([&] { return run.status(*jobId)["percent"] == 100; }));
    auto first = run.status(*jobId);
    EXPECT_EQ(first["phase"], "stopping");
    EXPECT_EQ(first["message"], "Stopping services");
    EXPECT_EQ(first["stepIndex"], 1) << "257 kept to its low 8 bits";
    EXPECT_EQ(first["stepTotal"], 5);
    EXPECT_EQ(first["dryRun"], false);
    auto early = run.registry.result(*jobId);
    ASSERT_FALSE(early);
    EXPECT_EQ(early.error(), "Remediation job " + *jobId + " is still running.");

    // The event of a change follows the change itself once the lock is released.
    ASSERT_TRUE(testing::eventually(
        [&] { return run.harness.events.forJob(*jobId).back()["percent"] == 100; }));
    // The count is taken after that event has arrived; taken earlier, the late event would look
    // like a change made during the quiet stage.
    const auto eventsBefore = run.harness.events.forJob(*jobId).size();
    r.harness.open("seen-first");
    // Identical text and then invalid JSON: several polls pass without any change.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // With a poll each 40 ms, the 400 ms pause gives time for about ten reads of the file.
    EXPECT_EQ(run.harness.events.forJob(*jobId).size(), eventsBefore);
    r.harness.open("checked-quiet");

    // The total is the one usable member of the last text, so its move from 5 to 4 tells that the
    // text was applied.
    ASSERT_TRUE(testing::eventually([&] { return run.status(*jobId)["stepTotal"] == 4; }));
    auto second = run.status(*jobId);
    // A new text replaces the whole progress. The phase is absent and the message is a number, so
    // both return to their defaults instead of keeping "stopping" and "Stopping services"; -3 and
    // 2.5 become null.
    EXPECT_EQ(second["phase"], "remediating");
    EXPECT_EQ(second["message"], "Applying remediation");
    EXPECT_TRUE(second["percent"].is_null());
    EXPECT_TRUE(second["stepIndex"].is_null());
    r.harness.open("seen-second");

    ASSERT_TRUE(testing::eventually([&] { return run.finished(*jobId); }));
    auto done = run.status(*jobId);
    EXPECT_EQ(done["state"], "completed");
    EXPECT_EQ(done["message"], "Remediation completed");
    EXPECT_EQ(done["stepTotal"], 4) << "progress fields keep their last values";
    // The target is reported as the caller wrote it, although it was matched as this computer.
    EXPECT_EQ(done["targetComputerName"], "LOCALHOST.");
    EXPECT_EQ(*run.registry.result(*jobId), "result document");
    EXPECT_FALSE(
        std::filesystem::exists(run.progressFolder() / ("telvora-" + *jobId + "-progress.json")));

    const auto events = run.harness.events.finalForJob(*jobId);
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[1]["message"], "Applying remediation");
    EXPECT_EQ(events[1]["phase"], "remediating");
    // A real run starts without a percentage, unlike a preview, which starts at 5.
    EXPECT_TRUE(events[1]["percent"].is_null());
    EXPECT_EQ(events.size(), 5u) << "queued, started, two file changes, completed";
}

TEST(RemediationJobs, FailuresBecomeFailedJobsWithTheirTexts) {
    struct Case {
        std::string id;
        bool dryRun;
        std::string error;
    };
    Remediations r({{cleanup, "printf '  cannot clean  \\n' >&2; exit 3\n"},
                    {"remediations/repairSystemFiles.ps1", "printf 'nope' >&2; exit 1\n"},
                    {"remediations/restoreCriticalServices.ps1", "exit 2\n"}});
    // The first three rows fail in the script, and their stderr is trimmed before it is put in the
    // error; with no stderr the text ends after the colon and space. The last two fail before a
    // script can run: one id is unknown, the other is known but its script is not in this runtime.
    const std::vector<Case> cases{
        {"storage.cleanupTemporaryFiles", false, "Remediation failed: cannot clean"},
        {"servicing.sfcScannow", true, "Remediation preview failed: nope"},
        {"services.restoreCriticalDefaults", false, "Remediation failed: "},
        {"storage.defrag", true, "Unsupported remediation identifier: storage.defrag."},
        {"componentStore.restoreHealth", true,
         "Remediation script not found at: " +
             (r.harness.folder.path() / "runtime/scripts/remediations/restoreComponentStore.ps1")
                 .string()},
    };
    for (const auto& c : cases) {
        // Confirmation is given whenever the run is not a preview, so start accepts every row and
        // the failure appears in the job, not in the return value.
        auto jobId = r.registry.start(c.id, c.dryRun, !c.dryRun, std::nullopt);
        ASSERT_TRUE(jobId) << c.id;
        ASSERT_TRUE(testing::eventually([&] { return r.finished(*jobId); })) << c.id;
        auto status = r.status(*jobId);
        EXPECT_EQ(status["state"], "failed") << c.id;
        EXPECT_EQ(status["message"], "Remediation failed");
        EXPECT_EQ(status["error"], c.error);
        // The result of a failed job is the same error text that its status shows.
        EXPECT_EQ(r.registry.result(*jobId).error(), c.error);
    }
    EXPECT_EQ(r.registry.status("remediation-1-1").error(),
              "Unknown remediation job: remediation-1-1");
    EXPECT_EQ(r.registry.result("x").error(), "Unknown remediation job: x");
}

TEST(RemediationJobs, OneActiveJobPerRemediationAndComputerEvenUnderSimultaneousStarts) {
    Remediations r({});
    // The gate keeps the script waiting, so the job stays active through all the starts and
    // lookups below.
    Remediations run({{cleanup, waitFor(r.harness.gate("finish")) + "printf done\n"}});
    std::vector<std::thread> starters;
    std::vector<std::string> ids(8);
    for (int i = 0; i < 8; ++i) {
        starters.emplace_back([&, i] {
            // Even numbers ask for a preview and odd ones for a confirmed run; 0, 3 and 6 name
            // "LocalHost" and the others give no target. All must get the same id, so neither the
            // mode nor the way this computer is named makes a second job.
            auto jobId = run.registry.start("storage.cleanupTemporaryFiles", i % 2 == 0, i % 2 == 1,
                                            i % 3 == 0 ? std::optional<std::string>("LocalHost")
                                                       : std::nullopt);
            ids[i] = jobId ? *jobId : jobId.error();
        });
    }
    for (auto& starter : starters)
        starter.join();
    for (const auto& id : ids)
        EXPECT_EQ(id, ids[0]);

    // Must match whichever start came first, even one that gave no target.
    auto active = run.registry.findActive("storage.cleanupTemporaryFiles", "LOCALHOST");
    ASSERT_TRUE(active);
    EXPECT_EQ((*active)["jobId"], ids[0]);
    EXPECT_TRUE(
        (*run.registry.findActive(" storage.cleanupTemporaryFiles ", std::nullopt)).is_null())
        << "the lookup does not trim the id";
    EXPECT_TRUE((*run.registry.findActive("storage.cleanupTemporaryFiles", "other-pc")).is_null());

    r.harness.open("finish");
    ASSERT_TRUE(testing::eventually([&] { return run.finished(ids[0]); }));
    EXPECT_TRUE(
        (*run.registry.findActive("storage.cleanupTemporaryFiles", std::nullopt)).is_null());
    // The gate file is still there, so this second job passes it without waiting.
    auto next = run.registry.start("storage.cleanupTemporaryFiles", true, false, std::nullopt);
    ASSERT_TRUE(next);
    EXPECT_NE(*next, ids[0]) << "a finished job is not reused";
    ASSERT_TRUE(testing::eventually([&] { return run.finished(*next); }));
}

TEST(RemediationJobs, ThisComputersOwnNamesCountAsLocal) {
    Remediations r({{cleanup, "printf ok\n"}});
    const std::string name = localComputerName();
    if (name.empty()) GTEST_SKIP() << "no host name";
    std::string upper = name;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper case and two trailing dots must both be ignored; otherwise start would refuse the name
    // as remote.
    auto jobId = r.registry.start("storage.cleanupTemporaryFiles", true, false, upper + "..");
    ASSERT_TRUE(jobId) << jobId.error();
    ASSERT_TRUE(testing::eventually([&] { return r.finished(*jobId); }));
}

} // namespace
} // namespace telvora::host

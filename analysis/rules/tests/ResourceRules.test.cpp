/*
 * Checks the limits at which rules for drive space, uptime, startup items, memory, CPU load and
 * boot time produce a diagnosis, and how severe they call it. Each test turns raw JSON into a
 * signal, runs one rule by its id and compares the optional diagnosis, with inputs placed on or
 * just beside a limit. The last test differs in passing several signals at once, because its rule
 * weighs them together. No state carries over between tests, so a new case can be added to a table
 * without touching the others.
 */
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// When severity is absent, confidence and title are ignored, because the loop moves on before
// comparing them.
struct Expect {
    std::string raw;
    std::optional<std::string> severity; // nothing expected when absent
    double confidence = 0;
    std::string title;
};

TEST(LowSystemDriveSpaceRule, BoundariesOfPercentAndGigabytes) {
    // Ten percent is included and 10.5 is not. Below that, either measure can raise the severity:
    // 5 percent does so with 40 GB free, and 10 GB does so at 8 percent. Few gigabytes alone do
    // not trigger the rule, as the last two rows show with 3 GB.
    std::vector<Expect> cases = {
        {R"({"freeSpacePercent":10,"freeSpaceGb":50})", "medium", 88,
         "System drive free space is low"},
        {R"({"freeSpacePercent":10.5,"freeSpaceGb":50})", std::nullopt, 0, ""},
        {R"({"freeSpacePercent":8,"freeSpaceGb":9})", "high", 95,
         "System drive is critically low on free space"},
        {R"({"freeSpacePercent":5,"freeSpaceGb":40})", "high", 95,
         "System drive is critically low on free space"},
        {R"({"freeSpacePercent":8,"freeSpaceGb":10})", "high", 95,
         "System drive is critically low on free space"},
        {R"({"freeSpaceGb":3})", std::nullopt, 0, ""}, // percent reads as 100
        {R"({"freeSpacePercent":"8","freeSpaceGb":3})", std::nullopt, 0, ""}, // text is no number
    };
    for (const auto& c : cases) {
        auto d = runRule("rule.storage.lowSystemDriveSpace",
                         makeSignal("storage.systemDrive.freeSpace", "warning", c.raw));
        SCOPED_TRACE(c.raw);
        // Comparing presence first guards both optionals: past the next line the diagnosis and the
        // expected severity are known to exist. A mismatch ends the whole test, so later rows are
        // not run.
        ASSERT_EQ(d.has_value(), c.severity.has_value());
        if (!d) continue;
        EXPECT_EQ(d->severity, *c.severity);
        EXPECT_EQ(d->confidence, c.confidence);
        EXPECT_EQ(d->title, c.title);
    }
}

TEST(LowSystemDriveSpaceRule, FullRecord) {
    // A fractional size must reach the summary unrounded, and the drive letter must come from the
    // data rather than from the default.
    auto d = runRule("rule.storage.lowSystemDriveSpace",
                     makeSignal("storage.systemDrive.freeSpace", "warning",
                                R"({"drive":"D:","freeSpacePercent":9.5,"freeSpaceGb":12.25})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "diagnosis.storage.lowSystemDriveSpace");
    EXPECT_EQ(d->status, "problem");
    EXPECT_EQ(d->summary, "Drive D: has only 12.25 GB free.");
    EXPECT_EQ(d->estimatedFixTime, "3–5 minutes");
    EXPECT_EQ(d->remediationId, "storage.cleanupTemporaryFiles");
    EXPECT_EQ(d->relatedSignalIds, std::vector<std::string>{"storage.systemDrive.freeSpace"});
    EXPECT_EQ(d->category, "storage");
    EXPECT_EQ(d->tags,
              (Tags{"storage", "system-drive", "low-free-space", "low-system-drive-space"}));
    // Optional fields that the rule does not fill must stay unset rather than hold empty lists.
    EXPECT_FALSE(d->evidence);
    EXPECT_FALSE(d->suppressesDiagnosisIds);

    // A null drive is treated like a missing one and becomes C:, and the absent size prints as 0.
    // The 1 percent is there to make the rule fire.
    auto defaults = runRule("rule.storage.lowSystemDriveSpace",
                            makeSignal("storage.systemDrive.freeSpace", "warning",
                                       R"({"freeSpacePercent":1,"drive":null})"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->summary, "Drive C: has only 0 GB free.");
    EXPECT_FALSE(runRule("rule.storage.lowSystemDriveSpace",
                         makeSignal("storage.systemDrive.freeSpace", "warning", "")));
}

TEST(SimpleThresholdRules, BothSidesOfEachThreshold) {
    // The rule and signal ids are part of each row, so one loop can cover several rules that each
    // read a single number.
    struct Case {
        const char* rule;
        const char* signal;
        std::string raw;
        std::optional<std::string> severity;
        double confidence;
        std::string summary;
    };
    // The lower limits are inclusive: 13.9 days gives nothing, 14 gives low and 30 gives medium.
    // Confidence stays the same for uptime and startup items, but rises with severity for memory
    // (82 to 92) and CPU (80 to 90). A missing value or a boolean gives no diagnosis. Whole
    // numbers print without decimals, while 15.5 and 95.5 keep theirs.
    std::vector<Case> cases = {
        {"rule.system.longUptime", "system.uptime", R"({"uptimeDays":13.9})", std::nullopt, 0, ""},
        {"rule.system.longUptime", "system.uptime", R"({"uptimeDays":14})", "low", 85,
         "The PC has been running for 14 days without a restart."},
        {"rule.system.longUptime", "system.uptime", R"({"uptimeDays":30})", "medium", 85,
         "The PC has been running for 30 days without a restart."},
        {"rule.system.longUptime", "system.uptime", R"({})", std::nullopt, 0, ""},
        {"rule.startup.tooManyItems", "startup.items.count", R"({"count":14})", std::nullopt, 0,
         ""},
        {"rule.startup.tooManyItems", "startup.items.count", R"({"count":15})", "low", 78,
         "15 startup applications were detected."},
        {"rule.startup.tooManyItems", "startup.items.count", R"({"count":15.5})", "low", 78,
         "15.5 startup applications were detected."},
        {"rule.startup.tooManyItems", "startup.items.count", R"({"count":25})", "medium", 78,
         "25 startup applications were detected."},
        {"rule.performance.highMemoryUsage", "memory.physical.usage",
         R"({"memoryUsagePercent":84.9})", std::nullopt, 0, ""},
        {"rule.performance.highMemoryUsage", "memory.physical.usage",
         R"({"memoryUsagePercent":85})", "medium", 82, "Memory usage is currently 85%."},
        {"rule.performance.highMemoryUsage", "memory.physical.usage",
         R"({"memoryUsagePercent":95})", "high", 92, "Memory usage is currently 95%."},
        {"rule.performance.highMemoryUsage", "memory.physical.usage",
         R"({"memoryUsagePercent":true})", std::nullopt, 0, ""},
        {"rule.performance.highCpuLoad", "cpu.load.average", R"({"averageCpuLoad":84.9})",
         std::nullopt, 0, ""},
        {"rule.performance.highCpuLoad", "cpu.load.average", R"({"averageCpuLoad":85})", "medium",
         80, "Average CPU load during the scan was 85%."},
        {"rule.performance.highCpuLoad", "cpu.load.average", R"({"averageCpuLoad":95.5})", "high",
         90, "Average CPU load during the scan was 95.5%."},
    };
    for (const auto& c : cases) {
        // The rule id is included because the raw JSON alone would not say which rule a failing
        // row belongs to.
        SCOPED_TRACE(std::string(c.rule) + " " + c.raw);
        auto d = runRule(c.rule, makeSignal(c.signal, "warning", c.raw));
        ASSERT_EQ(d.has_value(), c.severity.has_value());
        if (!d) continue;
        EXPECT_EQ(d->severity, *c.severity);
        EXPECT_EQ(d->confidence, c.confidence);
        EXPECT_EQ(d->summary, c.summary);
        // The diagnosis must point back to exactly the one signal that was supplied.
        EXPECT_EQ(d->relatedSignalIds, std::vector<std::string>{c.signal});
        // Unlike the drive space rule, these rules set no category, tags or remediation.
        EXPECT_FALSE(d->category);
        EXPECT_FALSE(d->tags);
        EXPECT_FALSE(d->remediationId);
    }
}

TEST(HighCpuLoadRule, ProbableCauseNamesTheTopProcessWhenThereIsOne) {
    // Two processes are listed and the first one is named, so the order of the list matters.
    auto named = runRule(
        "rule.performance.highCpuLoad",
        makeSignal("cpu.load.average", "warning",
                   R"({"averageCpuLoad":90,"topProcesses":[{"name":"chrome"},{"name":"x"}]})"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->probableCause, "chrome appears among the top CPU consumers.");
    // An empty list, an object in place of a list and a missing field must all fall back to the
    // general wording. The load of 90 still has to produce a diagnosis, so bad process data never
    // hides the main finding.
    for (const char* raw : {R"({"averageCpuLoad":90,"topProcesses":[]})",
                            R"({"averageCpuLoad":90,"topProcesses":{"name":"chrome"}})",
                            R"({"averageCpuLoad":90})"}) {
        // The status is "ok" here and the rule fires all the same: it goes by the measured load,
        // not by the status.
        auto d = runRule("rule.performance.highCpuLoad", makeSignal("cpu.load.average", "ok", raw));
        ASSERT_TRUE(d) << raw;
        EXPECT_EQ(d->probableCause,
                  "One or more processes may be consuming significant CPU resources.");
    }
}

// The status is a parameter because this rule does look at it: a later case passes "unknown" and
// expects no diagnosis.
model::Signal boot(std::string raw, std::string status = "warning") {
    return makeSignal("performance.bootLogon", std::move(status), raw);
}

TEST(SlowBootLogonRule, RepeatedOrExceptionallySlowOnly) {
    // One slow boot and one slow sign-in do not count as repeated, and 179 s is just under the
    // limit for a single exceptional boot.
    EXPECT_FALSE(
        runRule("rule.performance.slowBootLogon",
                boot(R"({"slowBootCount":1,"slowLogonCount":1,"latest":{"bootTimeMs":179000}})")));
    // With the same counts, 180000 ms reaches the limit, which is inclusive. A single bad boot
    // gets the lower confidence of 82, against 89 for two slow samples.
    auto once =
        runRule("rule.performance.slowBootLogon",
                boot(R"({"slowBootCount":1,"slowLogonCount":1,"latest":{"bootTimeMs":180000}})"));
    ASSERT_TRUE(once);
    EXPECT_EQ(once->severity, "medium");
    EXPECT_EQ(once->confidence, 82);
    EXPECT_EQ(once->summary,
              "Latest boot: 180 s · 1 slow boot sample(s) · 1 slow sign-in sample(s)");

    struct Case {
        std::string raw;
        std::string severity;
        double confidence;
    };
    // Two slow boots or two slow sign-ins give medium, and three slow sign-ins give high. The
    // first row differs from the third by its very slow count alone, so that count is what lifts
    // it from medium to high.
    for (const Case& c : std::vector<Case>{
             {R"({"slowBootCount":2,"verySlowBootCount":3})", "high", 94},
             {R"({"slowLogonCount":3})", "high", 94},
             {R"({"slowBootCount":2})", "medium", 89},
             {R"({"slowLogonCount":2})", "medium", 89},
         }) {
        auto d = runRule("rule.performance.slowBootLogon", boot(c.raw));
        ASSERT_TRUE(d) << c.raw;
        EXPECT_EQ(d->severity, c.severity) << c.raw;
        EXPECT_EQ(d->confidence, c.confidence) << c.raw;
    }
    // Five slow boots and a 400 s boot would be more than enough, so the "unknown" status must be
    // what stops the rule.
    EXPECT_FALSE(runRule("rule.performance.slowBootLogon",
                         boot(R"({"slowBootCount":5,"latest":{"bootTimeMs":400000}})", "unknown")));
}

TEST(SlowBootLogonRule, SummaryEvidenceAndDominantPhase) {
    // The times test rounding to whole seconds: 120500 ms becomes 121 s and 90499 ms becomes 90 s.
    // Post-boot time is the longest phase and 12 startup apps are present, yet the expected cause
    // is sign-in, so causes are tried in a fixed order and not ranked by length.
    auto d = runRule("rule.performance.slowBootLogon",
                     boot(R"({"slowBootCount":2,"slowLogonCount":0,"medianBootTimeMs":90499,
                              "latest":{"observedAt":"2024-05-09T08:00:00Z","bootTimeMs":120500,
                                        "interactiveLogonProcessingTimeMs":31000,
                                        "postBootTimeMs":60000,"startupAppCount":12}})"));
    ASSERT_TRUE(d);
    // The zero sign-in count is left out of the summary, although it is kept as evidence below.
    EXPECT_EQ(d->summary, "Latest boot: 121 s · recent median: 90 s · 2 slow boot sample(s)");
    EXPECT_EQ(d->probableCause,
              "The largest delay is occurring during user sign-in or user-profile processing.");
    EXPECT_EQ(d->category, "performance");
    EXPECT_EQ(d->tags, (Tags{"boot", "logon", "performance", "operational-impact"}));
    ASSERT_TRUE(d->evidence);
    // The exact size is asserted before indexing, since reading past the end of the vector would
    // be undefined behaviour.
    ASSERT_EQ(d->evidence->size(), 4u);
    const auto& e = *d->evidence;
    EXPECT_EQ(e[0].label, "Latest boot");
    EXPECT_EQ(e[0].value, text("121 s"));
    EXPECT_EQ(e[0].observedAt, "2024-05-09T08:00:00Z");
    EXPECT_EQ(e[1].label, "Interactive sign-in processing");
    EXPECT_EQ(e[1].value, text("31 s"));
    EXPECT_EQ(e[2].label, "Slow boot samples");
    EXPECT_EQ(e[2].value, number(2));
    // A count covers many boots, so it carries no single observation time, unlike the latest boot
    // entry.
    EXPECT_FALSE(e[2].observedAt);
    EXPECT_EQ(e[3].label, "Slow logon samples");
    EXPECT_EQ(e[3].value, number(0));
    for (const auto& item : e)
        EXPECT_EQ(item.signalId, "performance.bootLogon");

    struct Phase {
        std::string latest;
        std::string cause;
    };
    // Each row isolates one cause or the order between two. Device initialization of 15 s wins
    // over 50 s of post-boot time when no app count is given. With 45 s of post-boot time, 8
    // startup apps blame startup activity, while 7 give the more general wording. Driver
    // initialization of 19999 ms is not enough to name a phase.
    for (const Phase& p : std::vector<Phase>{
             {"", "Windows reported repeated slow boot or logon performance."},
             {R"(,"latest":{"userProfileProcessingTimeMs":20000})",
              "The largest delay is occurring during user sign-in or user-profile processing."},
             {R"(,"latest":{"postBootTimeMs":45000,"startupAppCount":8})",
              "Post-boot startup activity is consuming a large part of the time before the desktop "
              "becomes fully responsive."},
             {R"(,"latest":{"devicesInitTimeMs":15000,"postBootTimeMs":50000})",
              "Driver or device initialization is consuming an unusually large part of the boot "
              "path."},
             {R"(,"latest":{"criticalServicesInitTimeMs":15000})",
              "Critical service initialization is contributing materially to the boot delay."},
             {R"(,"latest":{"postBootTimeMs":45000,"startupAppCount":7})",
              "The main delay is occurring after sign-in while Windows and background applications "
              "finish startup work."},
             {R"(,"latest":{"driverInitTimeMs":19999})",
              "Windows reports repeated boot or logon degradation, but no single phase clearly "
              "dominates the latest sample."},
         }) {
        // The fragment is spliced in after the count, so a non-empty one must begin with a comma.
        // Two slow sign-ins already fire the rule, which leaves the phase data to affect the cause
        // alone.
        auto phase = runRule("rule.performance.slowBootLogon",
                             boot(R"({"slowLogonCount":2)" + p.latest + "}"));
        ASSERT_TRUE(phase) << p.latest;
        EXPECT_EQ(phase->probableCause, p.cause) << p.latest;
    }
    // Without a latest sample, the boot and sign-in times vanish from both summary and evidence.
    // The boot count, though absent from the input, still has its evidence entry.
    auto noLatest = runRule("rule.performance.slowBootLogon", boot(R"({"slowLogonCount":2})"));
    ASSERT_TRUE(noLatest);
    EXPECT_EQ(noLatest->summary, "2 slow sign-in sample(s)");
    EXPECT_EQ(evidenceLabels(*noLatest), (Tags{"Slow boot samples", "Slow logon samples"}));
}

TEST(SystemResourcePressureRule, CountsProbesUnderPressure) {
    // All three helpers use the status "ok", so any diagnosis must come from the values
    // themselves.
    auto memory = [](const char* raw) { return makeSignal("memory.physical.usage", "ok", raw); };
    auto cpu = [](const char* raw) { return makeSignal("cpu.load.average", "ok", raw); };
    auto drive = [](const char* raw) {
        return makeSignal("storage.systemDrive.freeSpace", "ok", raw);
    };

    // Memory at 82 and CPU at 81 are below the 85 at which their own rules fire, so this rule uses
    // lower limits and can report pressure that the single rules miss. The drive, with 40 percent
    // free, does not count.
    auto two = runRule("rule.performance.systemResourcePressure",
                       {memory(R"({"memoryUsagePercent":82})"), cpu(R"({"averageCpuLoad":81})"),
                        drive(R"({"freeSpacePercent":40})")});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->severity, "medium");
    EXPECT_EQ(two->confidence, 88);
    EXPECT_EQ(two->summary, "2 critical system resources are simultaneously under pressure.");
    EXPECT_EQ(two->relatedSignalIds, (Tags{"memory.physical.usage", "cpu.load.average"}));
    // All three single diagnoses are suppressed, including the one for the drive, which is not
    // under pressure here.
    EXPECT_EQ(two->suppressesDiagnosisIds,
              (Tags{"diagnosis.performance.highMemoryUsage", "diagnosis.performance.highCpuLoad",
                    "diagnosis.storage.lowSystemDriveSpace"}));
    EXPECT_FALSE(two->remediationId);

    // The drive is passed first but expected last, so related ids follow a fixed order and not the
    // input order. CPU at exactly 80 and a drive at exactly 15 percent both count, so these limits
    // are inclusive.
    auto three = runRule("rule.performance.systemResourcePressure",
                         {drive(R"({"freePercent":15,"freeSpacePercent":90})"),
                          memory(R"({"memoryUsagePercent":96})"), cpu(R"({"averageCpuLoad":80})")});
    ASSERT_TRUE(three);
    EXPECT_EQ(three->severity, "high");
    EXPECT_EQ(three->confidence, 94);
    EXPECT_EQ(three->relatedSignalIds,
              (Tags{"memory.physical.usage", "cpu.load.average", "storage.systemDrive.freeSpace"}));

    // freePercent is read before freeSpacePercent; absent values are no pressure.
    EXPECT_FALSE(runRule("rule.performance.systemResourcePressure",
                         {memory(R"({"memoryUsagePercent":90})"), cpu(R"({})"),
                          drive(R"({"freePercent":16,"freeSpacePercent":5})")}));
    // Only the CPU is under pressure: 79.9 falls just short, and a drive that reports gigabytes
    // without a percentage is not counted even at 1 GB. One resource is not enough.
    EXPECT_FALSE(runRule("rule.performance.systemResourcePressure",
                         {memory(R"({"memoryUsagePercent":79.9})"), cpu(R"({"averageCpuLoad":99})"),
                          drive(R"({"freeSpaceGb":1})")}));
}

} // namespace
} // namespace telvora::rules::testing

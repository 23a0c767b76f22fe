/*
 * Tests the Windows Update rules through runRule, which takes a rule id and one or more hand-made
 * signals and gives back an optional diagnosis; an empty result means the rule did not fire. Small
 * helpers build the signals from raw JSON, so a test states just the members that matter to it,
 * and leaving members out pins their defaults. The repeated failure rule gets the most cases,
 * since it combines event times, error codes and the update service state. extractUpdateErrorCode
 * and updateFailureFamily are also called directly.
 */
#include "rules/tests/RuleHarness.h"
#include "rules/windowsupdate/UpdateFailureFamily.h"

namespace telvora::rules::testing {
namespace {

model::Signal updateStatus(const std::string& raw, std::string status = "warning") {
    return makeSignal("windowsUpdate.status", std::move(status), raw);
}

TEST(UpdateStateRules, CriticalPendingAndStale) {
    auto critical = runRule("rule.windowsUpdate.criticalState", updateStatus("", "critical"));
    ASSERT_TRUE(critical);
    EXPECT_EQ(critical->severity, "high");
    EXPECT_EQ(critical->confidence, 85);
    EXPECT_EQ(critical->suppressesDiagnosisIds, (Tags{"diagnosis.windowsUpdate.pendingReboot",
                                                      "diagnosis.windowsUpdate.staleUpdates"}));
    EXPECT_FALSE(runRule("rule.windowsUpdate.criticalState", updateStatus("{}", "warning")));

    EXPECT_TRUE(
        runRule("rule.windowsUpdate.pendingReboot", updateStatus(R"({"pendingReboot":true})")));
    // pendingReboot counts only as the JSON boolean true. The number 1, the text "true" and an
    // absent member all read as not pending.
    for (const char* raw : {R"({"pendingReboot":1})", R"({"pendingReboot":"true"})", "{}"})
        EXPECT_FALSE(runRule("rule.windowsUpdate.pendingReboot", updateStatus(raw))) << raw;

    struct Case {
        std::string raw;
        std::optional<std::string> severity;
        double confidence;
        std::optional<std::string> remediation;
    };
    // At 29 days nothing is reported, 30 is already medium, and 60 is already high and brings in
    // the remediation. A null or absent age is unknown, not zero or very old, and gives nothing.
    for (const Case& c : std::vector<Case>{
             {R"({"daysSinceLastSuccessfulUpdate":29})", std::nullopt, 0, std::nullopt},
             {R"({"daysSinceLastSuccessfulUpdate":30})", "medium", 75, std::nullopt},
             {R"({"daysSinceLastSuccessfulUpdate":60})", "high", 88,
              "windowsUpdate.resetComponents"},
             {R"({"daysSinceLastSuccessfulUpdate":null})", std::nullopt, 0, std::nullopt},
             {R"({})", std::nullopt, 0, std::nullopt},
         }) {
        auto d = runRule("rule.windowsUpdate.staleUpdates", updateStatus(c.raw));
        // ASSERT stops here on a mismatch, because the lines below dereference both d and
        // c.severity. After it, an empty d means that no diagnosis was expected.
        ASSERT_EQ(d.has_value(), c.severity.has_value()) << c.raw;
        if (!d) continue;
        EXPECT_EQ(d->severity, *c.severity);
        EXPECT_EQ(d->confidence, c.confidence);
        EXPECT_EQ(d->remediationId, c.remediation);
    }
    auto stale = runRule("rule.windowsUpdate.staleUpdates",
                         updateStatus(R"({"daysSinceLastSuccessfulUpdate":45.5})"));
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->summary, "The last detected successful update was 45.5 days ago.");
}

// The reasons make the difference between the two firing cases: with them the confidence is 96 and
// the summary names them, without them it drops to 88 and a general sentence is used. pending
// alone is enough to fire.
TEST(PendingRebootDetailedRule, ReasonsDecideConfidenceSummaryAndEvidence) {
    auto d = runRule(
        "rule.windowsUpdate.pendingRebootDetailed",
        makeSignal(
            "windowsUpdate.pendingReboot", "warning",
            R"({"pending":true,"reasons":["Component Based Servicing","Pending file rename"]})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->confidence, 96);
    EXPECT_EQ(d->summary,
              "A restart is required by: Component Based Servicing, Pending file rename.");
    EXPECT_EQ(d->category, "windowsUpdate");
    EXPECT_EQ(d->tags, (Tags{"windows-update", "pending-reboot", "servicing"}));
    ASSERT_EQ(d->evidence->size(), 2u);
    EXPECT_EQ((*d->evidence)[0].value, boolean(true));
    EXPECT_EQ((*d->evidence)[1].value, text("Component Based Servicing, Pending file rename"));
    // The plain pending reboot rule reads windowsUpdate.status while this one reads its own
    // signal, so both can fire for one restart; the suppression entry favours the more detailed
    // finding.
    EXPECT_EQ(d->suppressesDiagnosisIds, Tags{"diagnosis.windowsUpdate.pendingReboot"});

    auto bare =
        runRule("rule.windowsUpdate.pendingRebootDetailed",
                makeSignal("windowsUpdate.pendingReboot", "warning", R"({"pending":true})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->confidence, 88);
    EXPECT_EQ(bare->summary,
              "Windows reports that servicing operations are waiting for a restart.");
    EXPECT_EQ((*bare->evidence)[1].value, text("Unspecified"));
    EXPECT_FALSE(runRule("rule.windowsUpdate.pendingRebootDetailed",
                         makeSignal("windowsUpdate.pendingReboot", "ok", R"({"pending":false})")));
}

model::Signal service(const std::string& name, const std::string& raw) {
    return makeSignal("windowsUpdate.service." + name, "warning", raw);
}

TEST(DisabledUpdateDependencyRule, AffectedServicesAndRemediation) {
    auto alone = runRule(
        "rule.windowsUpdate.disabledDependency",
        {service(
             "wuauserv",
             R"({"serviceName":"wuauserv","displayName":"Windows Update","exists":true,"disabled":true,"startMode":"Disabled"})"),
         service("bits", R"({"serviceName":"bits","exists":true,"disabled":false})")});
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->summary, "Affected services: Windows Update.");
    EXPECT_EQ(alone->remediationId, "services.restoreCriticalDefaults");
    EXPECT_EQ(alone->relatedSignalIds, Tags{"windowsUpdate.service.wuauserv"});
    EXPECT_EQ(alone->category, "services");
    EXPECT_EQ(alone->suppressesDiagnosisIds, Tags{"diagnosis.windowsUpdate.criticalState"});

    // A service is affected when it is disabled, or when mustExist is true and exists is false.
    // UsoSvc is absent but not required, so only two of the three count. The missing WaaSMedicSvc
    // also removes the remediation that a disabled wuauserv alone would get.
    auto withMissing =
        runRule("rule.windowsUpdate.disabledDependency",
                {service("wuauserv",
                         R"({"serviceName":"WUAUSERV","disabled":true,"startMode":"Disabled"})"),
                 service("WaaSMedicSvc",
                         R"({"serviceName":"WaaSMedicSvc","mustExist":true,"exists":false})"),
                 service("UsoSvc", R"({"mustExist":false,"exists":false})")});
    ASSERT_TRUE(withMissing);
    EXPECT_FALSE(withMissing->remediationId);
    EXPECT_EQ(withMissing->summary, "Affected services: WUAUSERV, WaaSMedicSvc.");
    // Each affected service adds two evidence entries, so 2 services give 4, and index 2 starts
    // the second service. The missing service has no start mode to show, hence Unavailable.
    ASSERT_EQ(withMissing->evidence->size(), 4u);
    EXPECT_EQ((*withMissing->evidence)[2].signalId, "windowsUpdate.service.WaaSMedicSvc");
    EXPECT_EQ((*withMissing->evidence)[3].value, text("Unavailable"));

    // An empty serviceName does not count as a name. The summary and the evidence use different
    // fallbacks: Unknown service in one, the signal's name in the other.
    auto unnamed = runRule("rule.windowsUpdate.disabledDependency",
                           service("Other", R"({"disabled":true,"serviceName":""})"));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->summary, "Affected services: Unknown service.");
    EXPECT_EQ((*unnamed->evidence)[0].value, text("Test signal")); // the signal's name
    EXPECT_FALSE(unnamed->remediationId);

    EXPECT_FALSE(runRule("rule.windowsUpdate.disabledDependency",
                         {service("UsoSvc", R"({"mustExist":false,"exists":false})"),
                          service("bits", R"({"disabled":"true"})")}));
    auto uso = runRule("rule.windowsUpdate.disabledDependency",
                       service("UsoSvc", R"({"serviceName":"UsoSvc","disabled":true})"));
    ASSERT_TRUE(uso);
    EXPECT_FALSE(uso->remediationId);
}

TEST(LargeUpdateCacheRule, SizeThresholdsAndGigabyteText) {
    auto cache = [](const std::string& raw, std::string status = "warning") {
        return runRule("rule.windowsUpdate.largeCache",
                       makeSignal("windowsUpdate.softwareDistribution", std::move(status), raw));
    };
    // 2047 MB would round to 2 GB in the text, yet it stays below the limit, which shows that the
    // comparison uses the raw megabytes and not the rounded figure.
    EXPECT_FALSE(cache(R"({"totalSizeMb":2047})"));
    EXPECT_FALSE(cache(R"({"totalSizeMb":8000})", "ok"));
    auto low = cache(R"({"totalSizeMb":2048})");
    ASSERT_TRUE(low);
    EXPECT_EQ(low->severity, "low");
    EXPECT_EQ(low->summary, "SoftwareDistribution currently uses approximately 2 GB.");
    EXPECT_EQ(low->evidence,
              (std::vector<model::EvidenceItem>{
                  {"windowsUpdate.softwareDistribution", "Cache size", text("2 GB"), {}},
                  {"windowsUpdate.softwareDistribution", "Files", number(0), {}},
                  {"windowsUpdate.softwareDistribution", "Oldest file age", text("Unknown"), {}}}));
    auto medium = cache(R"({"totalSizeMb":5120,"fileCount":321,"oldestFileAgeDays":40.5})");
    ASSERT_TRUE(medium);
    EXPECT_EQ(medium->severity, "medium");
    EXPECT_EQ((*medium->evidence)[2].value, text("40.5 days"));
    // 2100 / 1024 is about 2.05, which is shown as 2.1; a whole value such as 2048 / 1024 has no
    // decimal and reads 2 GB.
    auto rounded = cache(R"({"totalSizeMb":2100})");
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->summary, "SoftwareDistribution currently uses approximately 2.1 GB.");
}

TEST(UpdateFailureFamily, ErrorCodesAndFamilies) {
    // The result is upper-cased as a whole, prefix included, so codes that differ only in letter
    // case can be counted as one.
    EXPECT_EQ(extractUpdateErrorCode("Installation Failure: error 0x800f081f."), "0X800F081F");
    // The first 0x is followed by another 0x instead of eight hex digits, so the search moves on
    // and finds the second.
    EXPECT_EQ(extractUpdateErrorCode("code 0x0x80070070"), "0X80070070");
    // Exactly eight digits are taken; the hex letters that follow are left out and do not spoil
    // the match.
    EXPECT_EQ(extractUpdateErrorCode("0x8024402Cffff trailing"), "0X8024402C");
    // Only a lower-case 0x is recognised in the input, although the result is written with 0X. Six
    // digits, as in the next case, are too few.
    EXPECT_FALSE(extractUpdateErrorCode("error 0X800F081F"));
    EXPECT_FALSE(extractUpdateErrorCode("error 0x800F08"));
    struct Case {
        std::optional<std::string> code;
        UpdateFailureFamily family;
    };
    // The codes are given in the upper-case form that extractUpdateErrorCode produces. 0X8024A105
    // and 0X80240000 share just the start 0X8024, and both belong to the update agent. No code at
    // all, or one without a family of its own such as 0X80070005, falls to generic.
    for (const Case& c : std::vector<Case>{
             {std::nullopt, UpdateFailureFamily::generic},
             {"0X800F0922", UpdateFailureFamily::servicing},
             {"0X80070070", UpdateFailureFamily::storage},
             {"0X80070422", UpdateFailureFamily::service},
             {"0X80070020", UpdateFailureFamily::applicationBusy},
             {"0X8024A105", UpdateFailureFamily::updateAgent},
             {"0X80240000", UpdateFailureFamily::updateAgent},
             {"0X80070005", UpdateFailureFamily::generic},
         })
        EXPECT_EQ(updateFailureFamily(c.code), c.family) << c.code.value_or("none");
}

// The message is pasted into the JSON text without escaping, so it must not hold quotes or
// backslashes. The time can be any plain text, which lets a test use one that is not a date.
std::string failure(const std::string& time, const std::string& message = "") {
    return R"({"providerName":"Microsoft-Windows-WindowsUpdateClient","id":20,"timeCreated":")" +
           time + R"(","message":")" + message + R"("})";
}

// Puts the entries into errorEvents and adds extra behind the closing bracket, so extra has to
// begin with a comma, as in ,"days":10. The default update status {} says nothing about the
// service, and the rule takes that as configured.
std::optional<model::Diagnosis> failures(const std::vector<std::string>& entries,
                                         const std::string& extra = "",
                                         const std::string& update = "{}") {
    std::string list;
    for (const auto& e : entries)
        list += (list.empty() ? "" : ",") + e;
    return runRule(
        "rule.windowsUpdate.repeatedInstallationFailures",
        {updateStatus(update), makeSignal("eventLog.system.recentCriticalErrors", "warning",
                                          R"({"errorEvents":[)" + list + "]" + extra + "}")});
}

TEST(RepeatedUpdateFailuresRule, NeedsThreeFailuresAndAConfiguredService) {
    std::vector<std::string> two = {failure("2024-05-09T10:00:00Z"),
                                    failure("2024-05-09T09:00:00Z")};
    EXPECT_FALSE(failures(two));
    std::vector<std::string> three = two;
    three.push_back(failure("2024-05-09T08:00:00Z"));
    EXPECT_FALSE(failures(three, "", R"({"updateServiceStartType":"Disabled"})"));
    EXPECT_FALSE(failures(three, "", R"({"updateServiceExists":false})"));
    EXPECT_TRUE(
        failures(three, "", R"({"updateServiceExists":true,"updateServiceStartType":"Manual"})"));
    // The text "20" is not the event id 20.
    EXPECT_FALSE(
        failures({failure("x"), failure("x"),
                  R"({"providerName":"Microsoft-Windows-WindowsUpdateClient","id":"20"})"}));
}

TEST(RepeatedUpdateFailuresRule, RecoveredOnlyWhenALaterSuccessExists) {
    // The newest failure, 10:00, stands in the middle, so taking the first or last entry as the
    // latest one would fail the evidence check below.
    std::vector<std::string> three = {failure("2024-05-09T09:00:00Z"),
                                      failure("2024-05-09T10:00:00Z"),
                                      failure("2024-05-09T08:00:00Z")};
    auto recovered =
        failures(three, R"(,"successfulUpdateEvents":[{"timeCreated":"2024-05-09T10:05:00Z"}])");
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->id, "diagnosis.windowsUpdate.recoveredInstallationFailures");
    EXPECT_EQ(recovered->severity, "low");
    EXPECT_EQ(recovered->confidence, 92);
    EXPECT_EQ(recovered->summary, "3 Windows Update installation failures were observed, but a "
                                  "later successful installation was recorded.");
    EXPECT_EQ(recovered->tags, (Tags{"windows-update", "historical", "superseded", "recovered"}));
    EXPECT_EQ(recovered->evidence,
              (std::vector<model::EvidenceItem>{
                  {"eventLog.system.recentCriticalErrors", "Earlier installation failures",
                   number(3), "2024-05-09T10:00:00Z"},
                  {"eventLog.system.recentCriticalErrors", "Later successful installation",
                   boolean(true), "2024-05-09T10:05:00Z"}}));
    EXPECT_EQ(recovered->relatedSignalIds,
              (Tags{"windowsUpdate.status", "eventLog.system.recentCriticalErrors"}));

    // 12:00 at +02:00 is 10:00 UTC, the same moment as the newest failure, and an equal time is
    // not later. Comparing the text would give the wrong answer, because 12 sorts after 10; the
    // times have to be compared as instants.
    auto same = failures(
        three, R"(,"successfulUpdateEvents":[{"timeCreated":"2024-05-09T12:00:00+02:00"}])");
    ASSERT_TRUE(same);
    EXPECT_EQ(same->id, "diagnosis.windowsUpdate.repeatedInstallationFailures");
}

TEST(RepeatedUpdateFailuresRule, DominantCodeFamilyAndConfidence) {
    // The first and third messages hold one code in different letter case. Counted together it has
    // 2 of 3 failures, beats 0x80070070 and decides the family and the title.
    auto servicing = failures({failure("2024-05-09T08:00:00Z", "failed 0x800f081f"),
                               failure("2024-05-09T09:00:00Z", "failed 0x80070070"),
                               failure("2024-05-09T10:00:00Z", "failed 0x800F081F again")},
                              R"(,"days":10)");
    ASSERT_TRUE(servicing);
    EXPECT_EQ(servicing->title, "Repeated Windows Update servicing failures detected");
    EXPECT_EQ(servicing->severity, "high");
    EXPECT_EQ(servicing->confidence, 97);
    EXPECT_EQ(servicing->summary, "3 installation failures were detected in the last 10 days. "
                                  "0X800F081F occurred 2 time(s).");
    EXPECT_EQ(servicing->estimatedFixTime, "10–30 minutes");
    EXPECT_EQ(servicing->tags,
              (Tags{"windows-update", "windows-update-failure", "windows-update-repeated-failure",
                    "event-log", "windows-update-servicing-failure"}));
    std::vector<std::string> labels = {"Update service",
                                       "Provider",
                                       "Event ID",
                                       "Occurrences",
                                       "Dominant error code",
                                       "Dominant error occurrences",
                                       "Failure family",
                                       "Observed error codes"};
    EXPECT_EQ(evidenceLabels(*servicing), labels);
    const auto& e = *servicing->evidence;
    EXPECT_EQ(e[0].signalId, "windowsUpdate.status");
    EXPECT_EQ(e[0].value, text("Configured"));
    EXPECT_EQ(e[2].value, number(20));
    EXPECT_EQ(e[3].value, number(3));
    EXPECT_EQ(e[3].observedAt, "2024-05-09T10:00:00Z");
    EXPECT_EQ(e[4].value, text("0X800F081F"));
    EXPECT_EQ(e[5].value, number(2));
    EXPECT_EQ(e[6].value, text("servicing"));
    EXPECT_EQ(e[7].value, text("0X800F081F ×2, 0X80070070 ×1"));
    EXPECT_EQ(servicing->suppressesDiagnosisIds, Tags{"diagnosis.eventLog.recentSystemErrors"});

    // Five different codes occur once each, so they tie. The lowest in text order, 0X80240004,
    // wins although it comes fourth, so the choice does not hang on event order. One hit out of
    // five is not a consistent code, and confidence is 92, below the 95 of the consistent case at
    // the end.
    std::vector<std::string> agent;
    for (const char* code : {"0x8024ffff", "0x80240005", "0x8024a000", "0x80240004", "0x80241000"})
        agent.push_back(failure("2024-05-09T08:00:00Z", code));
    auto agentFailure = failures(agent);
    ASSERT_TRUE(agentFailure);
    EXPECT_EQ(agentFailure->title, "Repeated Windows update installation failures detected");
    EXPECT_EQ(agentFailure->severity, "medium");
    EXPECT_EQ(agentFailure->confidence, 92);
    EXPECT_EQ((*agentFailure->evidence)[4].value, text("0X80240004"));
    EXPECT_EQ((*agentFailure->evidence)[6].value, text("updateAgent"));

    // One message does carry a code, but with 0X, which the extraction does not match, so all four
    // failures count as having none. The times are not dates either, and observedAt is left empty.
    auto noCode = failures({failure("a"), failure("b"), failure("c", "0X800F081F"), failure("d")});
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->confidence, 84);
    EXPECT_EQ(noCode->summary,
              "4 Windows update installation failures were detected in the last 7 days.");
    EXPECT_EQ(noCode->probableCause,
              "Windows repeatedly failed to complete one or more update installations.");
    EXPECT_EQ((*noCode->evidence)[4].value, text("Unavailable"));
    EXPECT_EQ((*noCode->evidence)[5].value, number(0));
    EXPECT_EQ((*noCode->evidence)[6].value, text("generic"));
    EXPECT_EQ((*noCode->evidence)[7].value, text("Unavailable"));
    EXPECT_FALSE((*noCode->evidence)[3].observedAt);

    // A generic code that holds 3 of 5 failures is consistent: 3 >= max(2, ceil(3)).
    auto generic = failures({failure("t", "0x80070005"), failure("t", "0x80070005"),
                             failure("t", "0x80070005"), failure("t", "0x80240001"),
                             failure("t", "0x80240001")});
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->confidence, 95);
    EXPECT_EQ(generic->probableCause,
              "Windows repeatedly failed to install updates with dominant error 0X80070005.");
    // The generic family adds no tag of its own; the servicing case above has a fifth tag that
    // names its family.
    EXPECT_EQ(generic->tags->size(), 4u);
}

} // namespace
} // namespace telvora::rules::testing

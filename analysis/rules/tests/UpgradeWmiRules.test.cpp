/*
 * Checks the rule for failed Windows upgrades, which reads the Panther log analysis, and the four
 * rules on WMI health. The upgrade rule yields a single diagnosis, so its tests are mainly about
 * which cause wins when several are present, and about tags that still record the others. The WMI
 * rules each read the same signal on their own, so several can fire for one payload.
 */
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// Passing a status lets the gate tests show that the signal status can silence the rule whatever
// the payload says.
std::optional<model::Diagnosis> panther(const std::string& raw, std::string status = "warning") {
    return runRule("rule.upgrade.pantherFailure",
                   makeSignal("upgrade.panther.analysis", std::move(status), raw));
}

TEST(PantherFailureRule, DriverClassFromCodeWithRollbackAndPhase) {
    // No driver flag is set here: the class must come from the error code alone. The code has
    // padding and a capital X, and the second phase is blank, so trimming, comparison without
    // regard to case and skipping of empty entries are all covered.
    auto d = panther(R"({"state":"rollbackFailure","errorCodes":[{"value":" 0XC1900101 "}],
                         "phases":[{"value":"SecondBoot"},{"value":""}],
                         "infFiles":[{"value":"oem42.inf"}],"failureLineCount":12,
                         "analyzedLogs":[{"path":"C:\\$WINDOWS.~BT\\Sources\\Panther\\setupact.log",
                                          "lastWriteTime":"2024-05-08T22:10:00Z"},{"path":"old.log"}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "diagnosis.upgrade.pantherDriverFailure");
    EXPECT_EQ(d->severity, "high");
    EXPECT_EQ(d->confidence, 99);
    // The phase name is lowered for its tag, while the summary and the evidence keep "SecondBoot"
    // as written.
    EXPECT_EQ(d->tags, (Tags{"panther", "windows-upgrade", "upgrade-failure",
                             "upgrade-driver-failure", "upgrade-rollback", "upgrade-secondboot"}));
    // The code is shown trimmed but with its original capitals.
    EXPECT_EQ(d->summary,
              "Panther indicates a driver-related Windows upgrade failure. Key evidence: "
              "code 0XC1900101, phase SecondBoot, driver package oem42.inf.");
    EXPECT_EQ(d->category, "upgrade");
    EXPECT_FALSE(d->remediationId);
    const std::string id = "upgrade.panther.analysis";
    // The path and write time of the first log form the last row. The second log leaves no row of
    // its own.
    EXPECT_EQ(d->evidence, (std::vector<model::EvidenceItem>{
                               {id, "Failure lines", number(12), {}},
                               {id, "Error codes", text("0XC1900101"), {}},
                               {id, "Setup phase", text("SecondBoot"), {}},
                               {id, "INF files", text("oem42.inf"), {}},
                               {id, "Newest Panther log",
                                text("C:\\$WINDOWS.~BT\\Sources\\Panther\\setupact.log"),
                                "2024-05-08T22:10:00Z"}}));
}

TEST(PantherFailureRule, ClassesTagsAndGates) {
    auto generic = panther(R"({"state":"failure"})");
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->id, "diagnosis.upgrade.pantherFailure");
    EXPECT_EQ(generic->severity, "medium");
    EXPECT_EQ(generic->confidence, 78);
    EXPECT_EQ(generic->summary, "Panther contains a recent Windows Setup failure that is not yet "
                                "mapped to a more specific cause.");
    // Lists without entries get no row at all. The failure line count is the exception and appears
    // as 0 when it is absent.
    EXPECT_EQ(evidenceLabels(*generic), Tags{"Failure lines"});
    EXPECT_EQ((*generic->evidence)[0].value, number(0));

    struct Case {
        std::string raw;
        std::string id;
        double confidence;
        // These tags follow the three common ones and must match in order.
        Tags extraTags;
    };
    // The rows run down the order of causes. Storage wins over compatibility, a compatibility code
    // wins over the servicing flag, and the servicing flag wins over a driver code. In the last
    // row a driver name alone does not make it a driver failure, so rollback decides. Losing flags
    // still add their tags, but the losing driver code adds none. Phases that differ only in case
    // give one tag, and "Other" gives none.
    for (
        const Case& c : std::vector<Case>{
            {R"({"insufficientStorage":true,"compatibilityBlock":true,"phases":[{"value":"SAFEOS"},{"value":"safeos"},{"value":"Other"}]})",
             "diagnosis.upgrade.pantherInsufficientStorage",
             91,
             {"upgrade-storage-block", "upgrade-compatibility-block", "upgrade-safeos"}},
            {R"({"errorCodes":[{"value":"0XC1900208"}],"servicingFailure":true})",
             "diagnosis.upgrade.pantherCompatibilityBlock",
             92,
             {"upgrade-compatibility-block", "upgrade-servicing-failure"}},
            {R"({"errorCodes":[{"value":"0xc1900101"}],"servicingFailure":true})",
             "diagnosis.upgrade.pantherServicingFailure",
             92,
             {"upgrade-servicing-failure"}},
            {R"({"rollbackDetected":true,"drivers":[{"value":"nvlddmkm"}],"phases":[{"value":"oobe"},{"value":"Downlevel"},{"value":"FirstBoot"}]})",
             "diagnosis.upgrade.pantherRollback",
             87,
             {"upgrade-rollback", "upgrade-oobe", "upgrade-downlevel", "upgrade-firstboot"}},
        }) {
        auto d = panther(c.raw);
        ASSERT_TRUE(d) << c.raw;
        EXPECT_EQ(d->id, c.id) << c.raw;
        EXPECT_EQ(d->confidence, c.confidence) << c.raw;
        // Starts from the common tags, so the table has to state only what differs.
        Tags tags = {"panther", "windows-upgrade", "upgrade-failure"};
        tags.insert(tags.end(), c.extraTags.begin(), c.extraTags.end());
        EXPECT_EQ(d->tags, tags) << c.raw;
    }
    auto rollback = panther(
        R"({"rollbackDetected":true,"drivers":[{"value":"nvlddmkm"}],"infFiles":[{"value":"x.inf"}]})");
    ASSERT_TRUE(rollback);
    // When a driver name is known, the INF file is left out of the key evidence. In the first
    // test, which has no driver name, the INF file is shown as the driver package.
    EXPECT_EQ(rollback->summary, "Windows Setup entered rollback after a failed upgrade attempt. "
                                 "Key evidence: driver nvlddmkm.");

    // The pieces join into a payload such as {"state":"healthy","driverFailure":true}. Each of
    // these states must silence the rule even though a flag reports a failure.
    for (const char* state : {"healthy", "noRecentUpgradeEvidence", "executionFailed"})
        EXPECT_FALSE(panther(std::string(R"({"state":")") + state + R"(","driverFailure":true})"));
    EXPECT_FALSE(panther(R"({"state":"rollbackFailure"})", "ok"));
    EXPECT_FALSE(panther(R"({"state":"rollbackFailure"})", "unknown"));
}

std::vector<std::string> wmiIds(const std::string& raw) {
    std::vector<std::string> out;
    // The ids come out in the order of this list, so the expected lists must follow it. Each rule
    // is evaluated alone, with no suppression between them, so overlapping findings stay visible.
    for (const char* rule : {"rule.wmi.serviceUnavailable", "rule.wmi.repositoryInconsistent",
                             "rule.wmi.coreQueryFailure", "rule.wmi.degraded"})
        if (auto d = runRule(rule, makeSignal("wmi.health", "warning", raw))) out.push_back(d->id);
    return out;
}

TEST(WmiHealthRules, EachConditionFiresItsOwnDiagnosis) {
    // An unknown repository state counts as degraded, next to the stopped service.
    EXPECT_EQ(wmiIds(R"({"service":{"running":false},"repository":{"state":"Unknown"}})"),
              (Tags{"diagnosis.wmi.serviceUnavailable", "diagnosis.wmi.degraded"}));
    // A disabled service is reported even while it is still running.
    EXPECT_EQ(wmiIds(R"({"service":{"running":true,"disabled":true}})"),
              Tags{"diagnosis.wmi.serviceUnavailable"});
    // A broken repository and a failed core query have diagnoses of their own and do not also
    // count as degraded.
    EXPECT_EQ(wmiIds(R"({"repository":{"state":"Inconsistent"},"cimv2Query":{"success":false}})"),
              (Tags{"diagnosis.wmi.repositoryInconsistent", "diagnosis.wmi.coreQueryFailure"}));
    EXPECT_EQ(wmiIds(R"({"slowQuery":true})"), Tags{"diagnosis.wmi.degraded"});
    // One failed namespace is enough.
    EXPECT_EQ(wmiIds(R"({"namespaceFailureCount":1})"), Tags{"diagnosis.wmi.degraded"});
    // Only explicit facts count: no service object, a text "false", a missing success.
    EXPECT_EQ(
        wmiIds(R"({"cimv2Query":{},"slowQuery":"true","repository":{"state":"inconsistent"}})"),
        Tags{});
    EXPECT_EQ(wmiIds(R"({"service":{"running":"false"}})"), Tags{});
}

TEST(WmiHealthRules, TextsAndEvidence) {
    auto service = runRule(
        "rule.wmi.serviceUnavailable",
        makeSignal("wmi.health", "critical", R"({"service":{"running":false,"state":"Stopped"}})"));
    ASSERT_TRUE(service);
    EXPECT_EQ(service->severity, "critical");
    EXPECT_EQ(service->confidence, 98);
    EXPECT_EQ(service->category, "system");
    // The start mode is absent from the payload and appears as "Unknown", while the given state is
    // passed through.
    EXPECT_EQ(service->evidence,
              (std::vector<model::EvidenceItem>{
                  {"wmi.health", "WMI service state", text("Stopped"), {}},
                  {"wmi.health", "WMI service start mode", text("Unknown"), {}}}));
    auto query =
        runRule("rule.wmi.coreQueryFailure",
                makeSignal("wmi.health", "critical", R"({"cimv2Query":{"success":false}})"));
    ASSERT_TRUE(query);
    EXPECT_EQ(query->summary, "A basic query against root\\cimv2 could not be completed.");
    EXPECT_EQ((*query->evidence)[0].label, "root\\cimv2 query");
    auto degraded = runRule(
        "rule.wmi.degraded",
        makeSignal(
            "wmi.health", "warning",
            R"({"slowQuery":true,"cimv2Query":{"latencyMs":2500.5},"recentErrors":[{},{}]})"));
    ASSERT_TRUE(degraded);
    EXPECT_EQ(degraded->status, "attention");
    // The missing namespace count is shown as 0, and the latency keeps its fraction.
    EXPECT_EQ(degraded->evidence, (std::vector<model::EvidenceItem>{
                                      {"wmi.health", "Failed namespaces", number(0), {}},
                                      {"wmi.health", "Core query latency (ms)", number(2500.5), {}},
                                      {"wmi.health", "Recent WMI errors", number(0), {}}}));
}

} // namespace
} // namespace telvora::rules::testing

/*
 * Checks the rules on Windows servicing health: component store state, DISM check and scan, recent
 * CBS log failures and SFC verification. Small helpers wrap a JSON payload in the signal that the
 * rule reads and run that one rule. The tests then fix the order in which competing facts are
 * weighed, the defaults shown when a field is absent, and the exact texts, tags and confidence of
 * the result. Rows of evidence are often read by index, so their order is part of what is tested.
 */
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// The rule is picked by searching the raw text for "nonRepairable", with that exact case. Any
// other payload goes to the repairable rule, including one with an unknown state.
std::optional<model::Diagnosis> storeHealth(const std::string& raw) {
    return runRule(raw.find("nonRepairable") != std::string::npos
                       ? "rule.componentStore.nonRepairableCorruption"
                       : "rule.componentStore.repairableCorruption",
                   makeSignal("componentStore.health", "critical", raw));
}

TEST(ComponentStoreCorruptionRules, StateDecidesAndEvidenceDefaults) {
    auto repairable = storeHealth(R"({"state":"repairable"})");
    ASSERT_TRUE(repairable);
    EXPECT_EQ(repairable->severity, "high");
    EXPECT_EQ(repairable->confidence, 96);
    EXPECT_EQ(repairable->remediationId, "componentStore.restoreHealth");
    EXPECT_EQ(repairable->category, "system");
    const std::string id = "componentStore.health";
    // Only the state was given, so the other rows show their defaults. The empty last member of
    // each row means that no observation time is expected.
    EXPECT_EQ(repairable->evidence,
              (std::vector<model::EvidenceItem>{{id, "DISM state", text("Repairable"), {}},
                                                {id, "Command", text("CheckHealth"), {}},
                                                {id, "Repair possible", boolean(true), {}},
                                                {id, "Duration", text("Unknown"), {}}}));
    EXPECT_EQ(repairable->suppressesDiagnosisIds,
              (Tags{"diagnosis.componentStore.dismCheckFailed",
                    "diagnosis.componentStore.dismScanFailed"}));

    // The raw string needs its own delimiter: the payload contains a closing bracket followed by a
    // quote, which would end a plain raw string early.
    auto full = storeHealth(
        R"json({"state":"repairable","imageHealthState":"Repairable (reported)","command":"ScanHealth","durationMs":1234.5})json");
    ASSERT_TRUE(full);
    EXPECT_EQ((*full->evidence)[0].value, text("Repairable (reported)"));
    EXPECT_EQ((*full->evidence)[1].value, text("ScanHealth"));
    // The fraction survives and the unit is appended, so 1234.5 becomes "1234.5 ms".
    EXPECT_EQ((*full->evidence)[3].value, text("1234.5 ms"));

    auto severe = storeHealth(R"({"state":"nonRepairable"})");
    ASSERT_TRUE(severe);
    EXPECT_EQ(severe->severity, "critical");
    EXPECT_EQ(severe->confidence, 98);
    // Unlike the repairable case, this one must offer no automatic repair.
    EXPECT_FALSE(severe->remediationId);
    // There is no duration row here, in contrast to the repairable rule, which shows "Unknown"
    // when the duration is absent.
    EXPECT_EQ(evidenceLabels(*severe), (Tags{"DISM state", "Command", "Repair possible"}));
    EXPECT_EQ((*severe->evidence)[0].value, text("NonRepairable"));
    EXPECT_EQ((*severe->evidence)[2].value, boolean(false));

    // The state is compared with case: "Repairable" does not match "repairable", and nothing
    // fires.
    EXPECT_FALSE(storeHealth(R"({"state":"Repairable"})"));
    // Calls runRule directly, since storeHealth would choose the repairable rule for this payload.
    // The signal status is "ok" here as well.
    EXPECT_FALSE(runRule("rule.componentStore.nonRepairableCorruption",
                         makeSignal("componentStore.health", "ok", R"({"state":"repairable"})")));
}

// Takes rule and signal separately, so one payload can be run through both the check and the scan
// rule.
std::optional<model::Diagnosis> dism(const char* rule, const char* signal, const std::string& raw) {
    return runRule(rule, makeSignal(signal, "warning", raw));
}

TEST(DismRules, OutcomeOrderSelectsTheDiagnosis) {
    struct Case {
        std::string raw;
        // nullopt in either field means that the rule must not fire for this payload.
        std::optional<std::string> checkId;
        std::optional<std::string> scanId;
    };
    // Most rows set two facts that disagree, to show which one wins. A healthy state beats a
    // repairable flag, a timeout beats a failed execution, a failed execution beats the
    // non-repairable flag, and that flag beats a repairable state. The last row shows that the
    // text "true" and the number 1 do not count as boolean flags.
    std::vector<Case> cases = {
        {R"({"state":"healthy","repairable":true})", std::nullopt, std::nullopt},
        {R"({"state":"timeout","repairable":true})", "diagnosis.componentStore.dismCheckTimedOut",
         "diagnosis.componentStore.dismScanTimedOut"},
        {R"({"timedOut":true,"state":"executionFailed"})",
         "diagnosis.componentStore.dismCheckTimedOut", "diagnosis.componentStore.dismScanTimedOut"},
        {R"({"state":"executionFailed","nonRepairable":true})",
         "diagnosis.componentStore.dismCheckFailed", "diagnosis.componentStore.dismScanFailed"},
        {R"({"state":"repairable","nonRepairable":true})",
         "diagnosis.componentStore.dismNonRepairable",
         "diagnosis.componentStore.dismScanNonRepairable"},
        {R"({"repairable":true})", "diagnosis.componentStore.dismRepairable",
         "diagnosis.componentStore.dismScanRepairable"},
        {R"({"state":"unknown"})", std::nullopt, std::nullopt},
        {R"({"repairable":"true","healthy":1})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto check =
            dism("rule.componentStore.dismCheckHealth", "componentStore.dism.checkHealth", c.raw);
        auto scan =
            dism("rule.componentStore.dismScanHealth", "componentStore.dism.scanHealth", c.raw);
        // A rule that did not fire is turned into nullopt, so the absence of a diagnosis compares
        // like an id. The explicit optional type is needed because a string and nullopt have no
        // common type in a conditional expression.
        EXPECT_EQ(check ? std::optional<std::string>(check->id) : std::nullopt, c.checkId) << c.raw;
        EXPECT_EQ(scan ? std::optional<std::string>(scan->id) : std::nullopt, c.scanId) << c.raw;
        // The loop goes over pointers to the two optionals, so the first dereference gives the
        // optional and the arrow after it the diagnosis.
        for (const auto* d : {&check, &scan})
            if (*d) {
                EXPECT_EQ((*d)->category, "windowsUpdate") << c.raw;
            }
    }
}

TEST(DismRules, TextsTagsAndEvidencePerOutcome) {
    const char* check = "rule.componentStore.dismCheckHealth";
    const char* checkSignal = "componentStore.dism.checkHealth";
    const char* scan = "rule.componentStore.dismScanHealth";
    const char* scanSignal = "componentStore.dism.scanHealth";

    auto timedOut = dism(check, checkSignal, R"({"state":"timeout"})");
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->severity, "low");
    EXPECT_EQ(timedOut->confidence, 70);
    EXPECT_EQ(timedOut->tags, (Tags{"component-store", "dism", "diagnostic-timeout"}));
    // The first row reports the timeout as a boolean, although the payload only gave it as a
    // state.
    EXPECT_EQ((*timedOut->evidence)[0].value, boolean(true));

    auto failed =
        dism(check, checkSignal,
             R"({"state":"executionFailed","exitCode":0,"errorCodes":["0x800f081f",5,"0x1"]})");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->confidence, 76);
    // An exit code of 0 is a real value and must be shown as the number 0. Only an absent code
    // becomes the text "Unavailable", as in the scan below.
    EXPECT_EQ((*failed->evidence)[0].value, number(0));
    // The number 5 in the list is skipped, since only text entries count as codes; the remaining
    // two are joined with a comma.
    EXPECT_EQ((*failed->evidence)[1].value, text("0x800f081f, 0x1"));
    auto failedScan = dism(scan, scanSignal, R"({"state":"executionFailed"})");
    ASSERT_TRUE(failedScan);
    EXPECT_EQ(failedScan->confidence, 80);
    // With no error codes in the payload, the exit code is the only row left.
    EXPECT_EQ(failedScan->evidence, (std::vector<model::EvidenceItem>{
                                        {scanSignal, "Exit code", text("Unavailable"), {}}}));
    // The scan adds the "deep-analysis" tag, which the timed-out check above does not carry.
    EXPECT_EQ(failedScan->tags,
              (Tags{"component-store", "dism", "servicing-failure", "deep-analysis"}));

    auto repairable = dism(check, checkSignal, R"({"state":"repairable","durationMs":5000})");
    ASSERT_TRUE(repairable);
    EXPECT_EQ(repairable->severity, "high");
    EXPECT_EQ(repairable->confidence, 99);
    EXPECT_EQ(repairable->remediationId, "componentStore.restoreHealth");
    // A missing code list still gets a row here, with "None extracted" as its text, unlike the
    // failed scan above.
    EXPECT_EQ(repairable->evidence, (std::vector<model::EvidenceItem>{
                                        {checkSignal, "DISM state", text("Repairable"), {}},
                                        {checkSignal, "Error codes", text("None extracted"), {}},
                                        {checkSignal, "Duration", text("5000 ms"), {}}}));
    // A list that is present but empty differs from no list at all, which is what the
    // non-repairable scan below must have. The presence check also protects the dereference that
    // follows.
    ASSERT_TRUE(repairable->suppressesDiagnosisIds);
    EXPECT_TRUE(repairable->suppressesDiagnosisIds->empty());

    auto severeScan = dism(scan, scanSignal, R"({"state":"nonRepairable"})");
    ASSERT_TRUE(severeScan);
    EXPECT_EQ(severeScan->severity, "critical");
    EXPECT_EQ(severeScan->confidence, 100);
    EXPECT_FALSE(severeScan->remediationId);
    EXPECT_FALSE(severeScan->suppressesDiagnosisIds);
    EXPECT_EQ(severeScan->tags,
              (Tags{"component-store", "component-store-corruption", "dism", "servicing",
                    "servicing-failure", "deep-analysis", "non-repairable"}));
    EXPECT_EQ(evidenceLabels(*severeScan), (Tags{"DISM analysis", "DISM state"}));
}

// The status is a parameter because the rule looks at it too; most calls keep the default and vary
// only the payload.
std::optional<model::Diagnosis> cbs(const std::string& raw, std::string status = "warning") {
    return runRule("rule.servicing.cbsRecentFailures",
                   makeSignal("servicing.cbs.recentErrors", std::move(status), raw));
}

TEST(CbsRecentFailuresRule, GatesAndTheBareFinding) {
    // Each of these four calls breaks one condition: a status of "ok", a status of "unknown", a
    // state other than "recentFailures", and a missing line count.
    EXPECT_FALSE(cbs(R"({"state":"recentFailures","relevantLineCount":3})", "ok"));
    EXPECT_FALSE(cbs(R"({"state":"recentFailures","relevantLineCount":3})", "unknown"));
    EXPECT_FALSE(cbs(R"({"state":"healthy","relevantLineCount":3})"));
    EXPECT_FALSE(cbs(R"({"state":"recentFailures"})"));

    auto bare = cbs(R"({"state":"recentFailures","relevantLineCount":1})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->severity, "medium");
    // 80 is the confidence with no supporting details. The tests below show it rising to 84 for a
    // recurring failure with a package, and to 86 for error codes alone.
    EXPECT_EQ(bare->confidence, 80);
    EXPECT_EQ(bare->title, "Recent Windows servicing failures were found in CBS.log");
    EXPECT_EQ(bare->summary, "1 actionable CBS log line were found in the recent analysis window.");
    EXPECT_EQ(bare->probableCause,
              "a recent Windows servicing operation that did not complete normally");
    EXPECT_FALSE(bare->remediationId);
    EXPECT_EQ(bare->estimatedFixTime, "5–20 minutes");
    EXPECT_EQ(bare->tags, (Tags{"cbs", "cbs-recent-failure", "servicing", "servicing-failure"}));
    EXPECT_EQ(bare->category, "windowsUpdate");
    // Even the barest finding has all 11 rows, with placeholders where data is missing. That keeps
    // the positions fixed, and the index checks here and in the next test depend on it.
    ASSERT_EQ(bare->evidence->size(), 11u);
    EXPECT_FALSE((*bare->evidence)[0].observedAt);
    // Row 10 shows the time of the latest relevant line, which this payload does not give.
    EXPECT_EQ((*bare->evidence)[10].value, text("Unknown"));
    EXPECT_EQ((*bare->evidence)[2].value, text("None extracted"));
}

TEST(CbsRecentFailuresRule, AllFlagsCapTheConfidence) {
    // Sets all the flags at once and mixes in awkward list entries: a padded code, a fractional
    // count, a count of 0, a blank article and a count given as text.
    auto d = cbs(
        R"({"state":"recentFailures","relevantLineCount":4,"latestRelevantAt":"2024-05-09T07:00:00Z",
                     "corruptionIndicators":true,"repairSourceMissing":true,"systemFileRepairFailure":true,
                     "recurringErrors":true,
                     "errorCodes":[{"value":" 0x800f081f ","count":3.7},{"value":"0x80070002","count":0}],
                     "packages":[{"value":"Package_for_KB5034441"}],
                     "kbArticles":[{"value":"   "},{"value":"KB5034441","count":2}],
                     "affectedFiles":[{"value":"ntdll.dll","count":"4"}]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->severity, "critical");
    // With every flag and list filled in, the confidence stays at 98, compared with 80 for the
    // bare finding.
    EXPECT_EQ(d->confidence, 98);
    // The payload is also marked as recurring, but the corruption title takes precedence over the
    // recurring one.
    EXPECT_EQ(d->title, "CBS detected Windows servicing corruption");
    EXPECT_EQ(d->remediationId, "componentStore.restoreHealth");
    EXPECT_EQ(d->estimatedFixTime, "10–30 minutes");
    EXPECT_EQ(d->recommendedAction,
              "Run DISM RestoreHealth and verify that Windows can access a valid repair source "
              "before retrying the failed servicing operation.");
    // The code is trimmed, and its count of 3.7 is cut to 3, giving "0x800f081f ×3". A count of 0
    // leaves the second code without a suffix, and the blank article is skipped, so only KB5034441
    // is listed.
    EXPECT_EQ(d->summary, "4 actionable CBS log lines were found in the recent analysis window; "
                          "dominant error codes: 0x800f081f ×3, 0x80070002; related updates: "
                          "KB5034441 ×2; the failure pattern is recurring.");
    // The corruption, missing source and system file flags each add one cause, in this order,
    // joined by semicolons. The recurrence adds none here.
    EXPECT_EQ(
        d->probableCause,
        "Component Store corruption or damaged servicing payloads; missing or unavailable "
        "Windows repair source files; protected Windows components that CBS could not repair");
    EXPECT_EQ(d->tags, (Tags{"cbs", "cbs-recent-failure", "servicing", "servicing-failure",
                             "component-store", "component-store-corruption",
                             "repair-source-missing", "system-file-repair-failure"}));
    const auto& e = *d->evidence;
    EXPECT_EQ(e[0].value, number(4));
    // The latest time is used twice: as the observation time of the first row, and as the text of
    // the last.
    EXPECT_EQ(e[0].observedAt, "2024-05-09T07:00:00Z");
    EXPECT_EQ(e[1].value, boolean(true));
    EXPECT_EQ(e[3].value, text("Package_for_KB5034441"));
    // The count given as the text "4" leaves no trace in this row.
    EXPECT_EQ(e[5].value, text("ntdll.dll"));
    EXPECT_EQ(e[10].value, text("2024-05-09T07:00:00Z"));

    // Without the corruption flags, recurrence decides the title and raises the severity from
    // medium to high.
    auto packages = cbs(R"({"state":"recentFailures","relevantLineCount":2,"recurringErrors":true,
                            "packages":[{"value":"P1"}]})");
    ASSERT_TRUE(packages);
    EXPECT_EQ(packages->severity, "high");
    EXPECT_EQ(packages->confidence, 84);
    EXPECT_EQ(packages->title, "CBS detected recurring Windows servicing failures");
    EXPECT_EQ(packages->summary, "2 actionable CBS log lines were found in the recent analysis "
                                 "window; related packages: P1; the failure pattern is recurring.");
    EXPECT_EQ(packages->probableCause,
              "a recurring Windows servicing package or component resolution failure");
}

TEST(CbsRecentFailuresRule, ListTextShowsFiveEntries) {
    auto d = cbs(R"({"state":"recentFailures","relevantLineCount":3,"errorCodes":[
        {"value":"A"},{"value":"B"},{"value":"C"},{"value":"D"},{"value":"E"},{"value":"F"},{"value":"G"}]})");
    ASSERT_TRUE(d);
    // Seven codes go in and the first five come out, in the order of the payload. F and G are
    // dropped without a sign that the list was cut, and the summary below has the same limit.
    EXPECT_EQ((*d->evidence)[2].value, text("A, B, C, D, E"));
    EXPECT_EQ(d->summary, "3 actionable CBS log lines were found in the recent analysis window; "
                          "dominant error codes: A, B, C, D, E.");
    EXPECT_EQ(d->confidence, 86);
}

TEST(SfcVerifyOnlyRule, OutcomesInOrder) {
    auto sfc = [](const std::string& raw) {
        return runRule("rule.system.sfcVerifyOnly",
                       makeSignal("system.sfc.verifyOnly", "warning", raw));
    };
    // A healthy state wins over the violation flag, as in the DISM rules.
    EXPECT_FALSE(sfc(R"({"state":"healthy","integrityViolations":true})"));
    // An unfamiliar state with no flag set is no finding.
    EXPECT_FALSE(sfc(R"({"state":"other"})"));
    // The flag alone is enough, without a state.
    auto timedOut = sfc(R"({"timedOut":true})");
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->id, "diagnosis.system.sfcVerifyTimedOut");
    EXPECT_EQ(timedOut->confidence, 72);
    EXPECT_EQ((*timedOut->evidence)[0].value, text("SFC /VerifyOnly"));
    auto failed = sfc(R"({"state":"executionFailed","exitCode":-1})");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->id, "diagnosis.system.sfcVerifyFailed");
    // A negative exit code stays a number.
    EXPECT_EQ((*failed->evidence)[0].value, number(-1));
    // The violation is recognised from the flag without any state. The duration is shown in
    // milliseconds even when it is long, so 61000 becomes "61000 ms" and not a minute.
    auto violated = sfc(R"({"integrityViolations":true,"durationMs":61000})");
    ASSERT_TRUE(violated);
    EXPECT_EQ(violated->id, "diagnosis.system.sfcIntegrityViolations");
    EXPECT_EQ(violated->severity, "high");
    EXPECT_EQ(violated->confidence, 96);
    EXPECT_EQ(violated->remediationId, "servicing.sfcScannow");
    EXPECT_EQ(violated->category, "system");
    EXPECT_EQ(violated->estimatedFixTime, "10–30 minutes");
    EXPECT_EQ(evidenceLabels(*violated),
              (Tags{"SFC analysis", "Integrity violations", "Duration"}));
    EXPECT_EQ((*violated->evidence)[2].value, text("61000 ms"));
}

} // namespace
} // namespace telvora::rules::testing

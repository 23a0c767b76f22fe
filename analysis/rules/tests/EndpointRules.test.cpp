/*
 * Pins the thresholds, texts and remediation choices of the rules for security, services, network,
 * applications and devices. Each test wraps raw JSON in a signal with makeSignal and passes it to
 * runRule together with a rule id; the result is empty when the rule raises nothing. ASSERT_TRUE
 * comes before a result is dereferenced, because it leaves the test on failure where EXPECT_TRUE
 * would carry on into an empty optional.
 */
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// Protection that is off outranks old signatures: the first gives high at 90 with a remediation,
// the second medium at 80 without one.
TEST(DefenderProtectionRule, DownOrStale) {
    auto defender = [](const std::string& raw) {
        return runRule("rule.security.defenderProtection",
                       makeSignal("security.defender.status", "warning", raw));
    };
    // The age limit is seven days inclusive: 6.9 raises nothing, while 7 does in the case below.
    EXPECT_FALSE(defender(R"({"enabled":true,"antivirusSignatureAgeDays":6.9})"));
    // Only a JSON false counts as switched off; the number 0 and the string "false" are ignored.
    EXPECT_FALSE(defender(R"({"enabled":0,"realTimeProtectionEnabled":"false"})"));
    auto stale = defender(R"({"antivirusSignatureAgeDays":7})");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->severity, "medium");
    EXPECT_EQ(stale->confidence, 80);
    EXPECT_FALSE(stale->remediationId);
    // Either flag alone is enough, so each is given without the other.
    for (const char* raw : {R"({"realTimeProtectionEnabled":false})", R"({"enabled":false})"}) {
        auto down = defender(raw);
        ASSERT_TRUE(down) << raw;
        EXPECT_EQ(down->severity, "high");
        EXPECT_EQ(down->confidence, 90);
        EXPECT_EQ(down->remediationId, "security.enableDefenderProtection");
        // Category and evidence are expected to be unset, not merely empty.
        EXPECT_FALSE(down->category);
        EXPECT_FALSE(down->evidence);
    }
}

TEST(CriticalServicesRule, AffectedNamesAndRemediation) {
    auto services = [](const std::string& raw) {
        return runRule("rule.services.criticalDisabled",
                       makeSignal("services.critical.status", "warning", raw));
    };
    // Without problemCount the rule stays silent, even though a disabled service is listed.
    EXPECT_FALSE(services(R"({"services":[{"name":"bits","startType":"Disabled"}]})"));
    // A stopped service with automatic start counts as a problem but is not named, so the summary
    // falls back to "Unknown" and the severity stays medium.
    auto stopped = services(
        R"({"problemCount":1,"services":[{"name":"Dhcp","status":"Stopped","startType":"Automatic"}]})");
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->severity, "medium");
    EXPECT_EQ(stopped->summary, "Affected services: Unknown.");
    EXPECT_FALSE(stopped->remediationId);

    // Names appear in input order and with the spelling of the input. No remediation is offered
    // for this pair, although two disabled services raise the severity to high.
    auto mixed = services(
        R"({"problemCount":2,"services":[{"name":"WSearch","startType":"Disabled"},{"name":"bits","startType":"Disabled"}]})");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->severity, "high");
    EXPECT_EQ(mixed->summary, "Affected services: WSearch, bits.");
    EXPECT_FALSE(mixed->remediationId);

    // BITS and EventLog are both disabled and lead to the remediation; the running Spooler does
    // not stand in its way.
    auto restorable = services(
        R"({"problemCount":3,"services":[{"name":"BITS","startType":"Disabled"},{"name":"EventLog","startType":"Disabled","status":"Stopped"},{"name":"Spooler","status":"Running"}]})");
    ASSERT_TRUE(restorable);
    EXPECT_EQ(restorable->remediationId, "services.restoreCriticalDefaults");
    EXPECT_EQ(restorable->confidence, 86);

    // A service that is not found is named as affected, but its "Disabled" start type does not
    // earn it a remediation.
    auto missing = services(
        R"({"problemCount":1,"services":[{"name":"Dnscache","status":"NotFound","startType":"Disabled"}]})");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->summary, "Affected services: Dnscache.");
    EXPECT_FALSE(missing->remediationId);
}

// Runs both rules on the same signal to show that they never fire together in these cases: missing
// connectivity takes precedence, and the DNS rule speaks only once an adapter and an IPv4
// configuration exist.
TEST(NetworkRules, ConnectivityAndDnsExcludeEachOther) {
    struct Case {
        std::string raw;
        bool noConnectivity;
        bool noDns;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"activeAdapterCount":1,"ipv4ConfigurationCount":0,"dnsServerCount":0})", true,
              false},
             {R"({})", true, false},
             {R"({"activeAdapterCount":1,"ipv4ConfigurationCount":1,"dnsServerCount":0})", false,
              true},
             {R"({"activeAdapterCount":1,"ipv4ConfigurationCount":1,"dnsServerCount":2})", false,
              false},
         }) {
        auto signal = makeSignal("network.basicConnectivity", "warning", c.raw);
        auto connectivity = runRule("rule.network.noConnectivity", signal);
        auto dns = runRule("rule.network.noDns", signal);
        EXPECT_EQ(connectivity.has_value(), c.noConnectivity) << c.raw;
        EXPECT_EQ(dns.has_value(), c.noDns) << c.raw;
        if (connectivity) {
            EXPECT_EQ(connectivity->severity, "high");
            EXPECT_EQ(connectivity->confidence, 90);
            EXPECT_FALSE(connectivity->remediationId);
        }
        if (dns) {
            EXPECT_EQ(dns->severity, "medium");
            EXPECT_EQ(dns->confidence, 85);
            EXPECT_EQ(dns->remediationId, "network.renewIpConfiguration");
        }
    }
    // Without raw data there is nothing to judge, so no outage is reported.
    EXPECT_FALSE(runRule("rule.network.noConnectivity",
                         makeSignal("network.basicConnectivity", "warning", "")));
}

// Gives a timestamp relative to the fixed defaultNow, so the results don't depend on the real
// clock; a negative argument lands in the future. The cast comes before the multiplication because
// 32-bit arithmetic would overflow from 597 hours on.
std::string hoursBefore(int hours) {
    return text::formatIsoUtc(defaultNow - static_cast<std::int64_t>(hours) * 3600 * 1000);
}

// The status defaults to "warning" so that a test can override it to check that "unknown" is
// refused.
std::optional<model::Diagnosis> apps(const std::string& raw, std::string status = "warning") {
    return runRule("rule.applications.repeatedCrashHang",
                   makeSignal("applications.reliability", std::move(status), raw));
}

// High severity needs both enough failures and a recent one; the cases move one of the two at a
// time around the limits.
TEST(RepeatedCrashHangRule, SeverityFollowsCountAndRecency) {
    auto at = [](int failures, const std::string& when, int same = 0) {
        return apps(R"({"applications":[{"applicationName":"Contoso","failureCount":)" +
                    std::to_string(failures) + R"(,"sameSignatureCount":)" + std::to_string(same) +
                    R"(,"latestObservedAt":")" + when + R"("}]})");
    };
    auto recent = at(6, hoursBefore(47));
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->severity, "high");
    EXPECT_EQ(recent->confidence, 90);
    // Same six failures as above, but 49 hours old instead of 47, which lowers the severity to
    // medium.
    auto old = at(6, hoursBefore(49));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->severity, "medium");
    // Sits on both limits at once: five failures and exactly 48 hours are still high.
    auto exact = at(5, hoursBefore(48));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->severity, "high");
    // A time three hours ahead of now counts as recent.
    auto future = at(5, hoursBefore(-3));
    ASSERT_TRUE(future);
    EXPECT_EQ(future->severity, "high");
    // Nine failures would be plenty, but "yesterday" cannot be read as a time, so recency is not
    // established and the result is medium.
    auto undated = at(9, "yesterday");
    ASSERT_TRUE(undated);
    EXPECT_EQ(undated->severity, "medium");
    // Two failures with the same signature lift the confidence for six failures from 90 to 97.
    auto signature = at(6, hoursBefore(1), 2);
    ASSERT_TRUE(signature);
    EXPECT_EQ(signature->confidence, 97);
    auto two = at(2, hoursBefore(1));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->confidence, 82);
    // With neither crash nor hang counts the summary speaks of plain failures, and the window
    // defaults to 7 days.
    EXPECT_EQ(two->summary, "2 failures were detected during the last 7 days.");
}

TEST(RepeatedCrashHangRule, CandidateChoiceAndTexts) {
    // A and B tie at four failures, and the one listed first is chosen.
    auto first = apps(R"({"applications":[{"applicationName":"A","failureCount":4},
                                          {"applicationName":"B","failureCount":4},
                                          {"applicationName":"C","failureCount":1}]})");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "A is repeatedly crashing or hanging");
    // The entry with most failures has no name, and the named one with fewer does not take its
    // place.
    EXPECT_FALSE(
        apps(R"({"applications":[{"failureCount":3},{"applicationName":"B","failureCount":2}]})"));
    EXPECT_FALSE(apps(R"({"applications":[{"applicationName":"A","failureCount":3}]})", "unknown"));
    // An object where an array is expected is treated as having no applications.
    EXPECT_FALSE(apps(R"({"applications":{"applicationName":"A","failureCount":3}})"));

    // Fills all optional fields to fix the complete wording, including the given 14-day window in
    // place of the default and the sentence about three affected applications.
    auto full = apps(R"({"observationWindowDays":14,"repeatedApplicationCount":3,"applications":[
        {"applicationName":"Contoso Mail","failureCount":5,"crashCount":3,"hangCount":2,
         "sameSignatureCount":4,"latestObservedAt":"2024-05-01T10:00:00Z",
         "latestFaultingModule":"mso.dll","latestExceptionCode":"0xc0000005"}]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(
        full->summary,
        "3 crash(es) and 2 hang(s) were detected during the last 14 days. 3 applications show "
        "repeated failures, with Contoso Mail currently the strongest pattern.");
    EXPECT_EQ(full->probableCause,
              "Multiple failures share the same technical signature (module mso.dll, exception "
              "0xc0000005), which makes a recurring application or dependency defect more likely.");
    EXPECT_EQ(full->category, "applications");
    EXPECT_EQ(full->tags,
              (Tags{"applications", "reliability", "crash", "hang", "operational-impact"}));
    const std::string id = "applications.reliability";
    const std::string when = "2024-05-01T10:00:00Z";
    // Each row carries the time of the latest failure, and the order of the rows is part of the
    // expectation.
    EXPECT_EQ(full->evidence, (std::vector<model::EvidenceItem>{
                                  {id, "Affected application", text("Contoso Mail"), when},
                                  {id, "Repeated failures", number(5), when},
                                  {id, "Latest faulting module", text("mso.dll"), when},
                                  {id, "Latest exception code", text("0xc0000005"), when}}));

    // A module without a shared signature gives the cautious cause text, and a missing crash count
    // leaves crashes out of the summary.
    auto module = apps(R"({"applications":[{"applicationName":"X","failureCount":3,"hangCount":3,
                                            "latestFaultingModule":"x.dll"}]})");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->summary, "3 hang(s) were detected during the last 7 days.");
    EXPECT_EQ(module->probableCause, "The latest failure involves x.dll. Telvora has not yet "
                                     "confirmed whether the application itself or one of its "
                                     "dependencies is the root cause.");
    // Three equal signatures are not enough for the shared-signature text when neither module nor
    // exception is known.
    auto plain = apps(
        R"({"applications":[{"applicationName":"X","failureCount":3,"sameSignatureCount":3}]})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->probableCause,
              "The same application has failed repeatedly. Telvora treats recurrence as meaningful "
              "but does not infer a specific root cause without stronger technical evidence.");
    EXPECT_EQ(evidenceLabels(*plain), (Tags{"Affected application", "Repeated failures"}));
    // Without latestObservedAt the rows stay undated rather than getting a substitute time.
    EXPECT_FALSE((*plain->evidence)[0].observedAt);
}

// The count comes from problemCount, not from the length of the device list: two gives medium and
// three gives high, even with only one device listed.
TEST(ProblemDevicesRule, CountAndFirstDevice) {
    auto devices = [](const std::string& raw) {
        return runRule("rule.devices.problemDevices",
                       makeSignal("devices.problemDevices", "warning", raw));
    };
    EXPECT_FALSE(devices(R"({"devices":[{"name":"x"}]})"));
    auto two =
        devices(R"({"problemCount":2,"devices":[{"name":"Intel(R) Wi-Fi 6 AX201"},{"name":"b"}]})");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->severity, "medium");
    EXPECT_EQ(two->summary,
              "2 device issue(s) were detected. First affected device: Intel(R) Wi-Fi 6 AX201.");
    // The class "USB" is not used as a substitute for the missing name.
    auto three = devices(R"({"problemCount":3,"devices":[{"class":"USB"}]})");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->severity, "high");
    EXPECT_EQ(three->confidence, 88);
    EXPECT_EQ(three->summary,
              "3 device issue(s) were detected. First affected device: Unknown device.");
}

TEST(HardwareReliabilityRule, IsolatedCorrectedErrorsRaiseNothing) {
    struct Case {
        std::string raw;
        // No value means that the rule must raise nothing; the remaining fields are then ignored.
        std::optional<std::string> severity;
        double confidence;
        std::string summary;
        bool wheaCause = true;
    };
    const std::string whea =
        "Windows Hardware Error Architecture recorded hardware-level reliability "
        "errors. The affected layer may be CPU, memory, PCIe, firmware, a device, "
        "or its driver path.";
    for (const Case& c : std::vector<Case>{
             {R"({"wheaLast7d":2,"correctedWheaCount":2,"storageReliabilityLast7d":2})",
              std::nullopt, 0, ""},
             {R"({"uncorrectedWheaCount":1})", "high", 96, "1 uncorrected WHEA event(s)"},
             {R"({"uncorrectedWheaCount":1,"wheaLast24h":1,"wheaLast7d":1})", "critical", 96,
              "1 uncorrected WHEA event(s) · 1 WHEA event(s) in 7 days"},
             {R"({"wheaLast7d":3})", "medium", 90, "3 WHEA event(s) in 7 days"},
             {R"({"wheaLast7d":5,"storageReliabilityLast7d":1})", "high", 90,
              "5 WHEA event(s) in 7 days · 1 storage reset/timeout event(s) in 7 days"},
             {R"({"storageReliabilityLast7d":3})", "medium", 82,
              "3 storage reset/timeout event(s) in 7 days", false},
         }) {
        auto d = runRule("rule.devices.hardwareReliability",
                         makeSignal("devices.hardwareReliability", "warning", c.raw));
        ASSERT_EQ(d.has_value(), c.severity.has_value()) << c.raw;
        // Skips the cases that expect no diagnosis, because the checks below dereference d.
        if (!d) continue;
        EXPECT_EQ(d->severity, *c.severity) << c.raw;
        EXPECT_EQ(d->confidence, c.confidence) << c.raw;
        EXPECT_EQ(d->summary, c.summary) << c.raw;
        EXPECT_EQ(d->category, "hardware");
        EXPECT_EQ(d->probableCause == whea, c.wheaCause) << c.raw;
    }
    // Status "unknown" silences the rule even with four uncorrected errors in the data.
    EXPECT_FALSE(runRule(
        "rule.devices.hardwareReliability",
        makeSignal("devices.hardwareReliability", "unknown", R"({"uncorrectedWheaCount":4})")));
}

} // namespace
} // namespace telvora::rules::testing

/*
 * Builds event log input as raw JSON text and checks how events are classified and when two event
 * log rules produce a diagnosis. A test composes single events, joins them into an array, wraps
 * that in a signal and runs one rule by its id; the result is an optional diagnosis whose fields
 * are then compared. Both rules are fed the same signal id, so the rule id passed to the harness
 * decides what is being tested. The classification test skips the JSON and fills the event
 * structure directly. No state is shared, so the tests can run in any order.
 */
#include "rules/eventlog/EventClassification.h"
#include "rules/tests/RuleHarness.h"

namespace telvora::rules::testing {
namespace {

// Arguments are pasted into the JSON without escaping, so a message holding quotes, backslashes or
// line breaks must arrive already escaped for JSON. That is why one message below writes \\r\\n in
// its C++ literal: the JSON then carries \r\n, which a parser turns into a real line break.
std::string event(const std::string& provider, int id, const std::string& message = "",
                  const std::string& time = "2024-05-09T10:00:00Z") {
    return R"({"providerName":")" + provider + R"(","id":)" + std::to_string(id) +
           R"(,"timeCreated":")" + time + R"(","message":")" + message + R"("})";
}

// Entries must already be valid JSON, because they are joined as they are. An empty list skips the
// loop and gives "[]".
std::string events(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out + "]";
}

// The copies are identical, time and message included, so this also serves to test duplicates. A
// negative n would become a huge unsigned size in the cast.
std::string repeat(const std::string& entry, int n) {
    return events(std::vector<std::string>(static_cast<std::size_t>(n), entry));
}

// The signal id and the "warning" status are fixed here, which leaves the raw JSON as the one
// thing that varies between cases. Callers pass a whole object, closing brace included.
model::Signal systemLog(const std::string& raw) {
    return makeSignal("eventLog.system.recentCriticalErrors", "warning", raw);
}

// Confidence is compared along with the class because it can tell apart rows that share a class:
// both low-priority cases expect the same class, but 82 for one provider and 75 for the other.
TEST(EventClassification, FirstMatchingRowWins) {
    struct Case {
        std::optional<std::string> provider;
        std::optional<double> id;
        EventClass expected;
        int confidence;
    };
    // Pairs of near misses pin down the matching. Kernel-Power needs id 41, since 42 drops to
    // other with 60, while WHEA-Logger matches even without an id. Service Control Manager matches
    // 7000, 7009 and 7011 but not 7001, and the lower-case spelling shows that provider names are
    // case-sensitive.
    std::vector<Case> cases = {
        {"EventLog", 6008, EventClass::unexpectedShutdown, 99},
        {"Microsoft-Windows-Kernel-Power", 41, EventClass::critical, 96},
        {"Microsoft-Windows-Kernel-Power", 42, EventClass::other, 60},
        {"Microsoft-Windows-WHEA-Logger", 1, EventClass::hardware, 97},
        {"Microsoft-Windows-WHEA-Logger", std::nullopt, EventClass::hardware, 97},
        {"Microsoft-Windows-WindowsUpdateClient", 20, EventClass::windowsUpdateFailure, 95},
        {"Service Control Manager", 7000, EventClass::serviceTimeout, 92},
        {"Service Control Manager", 7009, EventClass::serviceTimeout, 92},
        {"Service Control Manager", 7011, EventClass::serviceTimeout, 92},
        {"Service Control Manager", 7001, EventClass::other, 60},
        {"service control manager", 7000, EventClass::other, 60},
        {"Microsoft-Windows-DistributedCOM", 10010, EventClass::lowPriority, 82},
        {"Microsoft-Windows-HAL", 21, EventClass::lowPriority, 75},
        {"Tcpip", 4199, EventClass::network, 84},
        {"Microsoft-Windows-NDIS", 0, EventClass::network, 84},
        {std::nullopt, std::nullopt, EventClass::other, 60},
    };
    for (const auto& c : cases) {
        signals::EventEntry e;
        e.providerName = c.provider;
        e.id = c.id;
        EventClassification got = classifyEvent(e);
        // The provider is an optional, so value_or supplies printable text for the row that has
        // none.
        EXPECT_EQ(got.classification, c.expected) << c.provider.value_or("-");
        EXPECT_EQ(got.confidence, c.confidence) << c.provider.value_or("-");
    }
}

TEST(RepeatedServiceTimeoutsRule, NeedsTwoTimeoutsAndSuppressesSystemErrors) {
    // One timeout is below the limit of two, so no diagnosis may appear.
    auto one =
        systemLog(R"({"errorEvents":)" + events({event("Service Control Manager", 7011)}) + "}");
    EXPECT_FALSE(runRule("rule.eventLog.repeatedServiceTimeouts", one));

    // The times are chosen so that text order and time order disagree: 10:00:00+02:00 is 08:00
    // UTC, earlier than 09:00:00Z, although it sorts later as text. The third time cannot be
    // parsed, yet its event must still be counted.
    auto two =
        systemLog(R"({"criticalCount":2,"days":14,"errorEvents":)" +
                  events({event("Service Control Manager", 7000, "The service Foo did not start.",
                                "2024-05-09T10:00:00+02:00"),
                          event("Service Control Manager", 7009,
                                "A timeout was reached (30000 milliseconds) while waiting for the "
                                "Bar service to connect.",
                                "2024-05-09T09:00:00Z"),
                          event("Service Control Manager", 7011, "The service Foo did not respond.",
                                "not a date")}) +
                  R"(,"warningEvents":)" + repeat(event("Service Control Manager", 7009), 5) + "}");
    auto d = runRule("rule.eventLog.repeatedServiceTimeouts", two);
    // ASSERT stops the test here when there is no diagnosis, so the dereferences below never touch
    // an empty optional.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "diagnosis.eventLog.repeatedServiceTimeouts");
    EXPECT_EQ(d->severity, "medium");
    EXPECT_EQ(d->confidence, 88);
    // Three, not eight: the five timeouts under warningEvents are left out of the count.
    EXPECT_EQ(d->summary, "3 service timeout event(s) were detected during the last 14 days.");
    // Foo occurs in the first and third events but is listed once, and the names keep the order in
    // which they first appear.
    EXPECT_EQ(d->probableCause,
              "Foo, Bar did not start or respond within the Windows timeout period.");
    ASSERT_TRUE(d->evidence);
    ASSERT_EQ(d->evidence->size(), 1u);
    EXPECT_EQ((*d->evidence)[0].label, "Service timeout occurrences");
    EXPECT_EQ((*d->evidence)[0].value, number(3));
    // 09:00Z is later than 10:00+02:00; the text is kept as written.
    EXPECT_EQ((*d->evidence)[0].observedAt, "2024-05-09T09:00:00Z");
    EXPECT_EQ(d->suppressesDiagnosisIds, Tags{"diagnosis.eventLog.recentSystemErrors"});
    EXPECT_FALSE(d->category);
}

TEST(RepeatedServiceTimeoutsRule, FallbackNamesDefaultDaysAndNoDates) {
    // Neither event yields a service name or a usable time, and "days" is absent. The rule must
    // still fire on the count of two, with a generic cause, a default of 7 days and no observedAt.
    auto d = runRule("rule.eventLog.repeatedServiceTimeouts",
                     systemLog(R"({"errorEvents":)" +
                               events({event("Service Control Manager", 7000, "", "x"),
                                       R"({"providerName":"Service Control Manager","id":7009})"}) +
                               "}"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->summary, "2 service timeout event(s) were detected during the last 7 days.");
    EXPECT_EQ(d->probableCause, "one or more Windows services did not start or respond within the "
                                "Windows timeout period.");
    EXPECT_FALSE((*d->evidence)[0].observedAt);

    // The name must also be found in a message that is not in English, and three identical events
    // must name the service once.
    auto same = runRule(
        "rule.eventLog.repeatedServiceTimeouts",
        systemLog(
            R"({"errorEvents":)" +
            repeat(event("Service Control Manager", 7011, "Le service Foo n'a pas répondu."), 3) +
            "}"));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->probableCause,
              "Foo did not start or respond within the Windows timeout period.");
}

TEST(RepeatedServiceTimeoutsRule, NamesEnglishDisplayNames) {
    // Each wording puts the name in a different place: before "service failed to start", between
    // "waiting for the" and "service to connect", or after "response from the". Names may contain
    // spaces and must lose the leading article. The fourth event repeats the second, so four
    // events give three names.
    auto d = runRule(
        "rule.eventLog.repeatedServiceTimeouts",
        systemLog(R"({"errorEvents":)" +
                  events({event("Service Control Manager", 7000,
                                "The Windows Update service failed to start due to the following "
                                "error: \\r\\nThe system cannot find the file specified."),
                          event("Service Control Manager", 7009,
                                "A timeout was reached (30000 milliseconds) while waiting for the "
                                "Contoso Agent service to connect."),
                          event("Service Control Manager", 7011,
                                "A timeout (30000 milliseconds) was reached while waiting for a "
                                "transaction response from the WSearch service."),
                          event("Service Control Manager", 7009,
                                "A timeout was reached (30000 milliseconds) while waiting for the "
                                "Contoso Agent service to connect.")}) +
                  "}"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->probableCause, "Windows Update, Contoso Agent, WSearch did not start or respond "
                                "within the Windows timeout period.");
}

TEST(RecentCriticalErrorsRule, CriticalCountOrFiveActionableEvents) {
    const std::string noise = repeat(event("Microsoft-Windows-DistributedCOM", 10010), 20);
    // Even indexes give a hardware event and odd ones a network event, so n = 5 makes three
    // hardware and two network events. criticalCount stays at 0 so that the actionable events
    // alone can trigger the rule.
    auto withActionable = [&](int n) {
        std::vector<std::string> entries;
        for (int i = 0; i < n; ++i)
            entries.push_back(i % 2 ? event("Tcpip", 4199)
                                    : event("Microsoft-Windows-WHEA-Logger", 17));
        for (int i = 0; i < 20; ++i)
            entries.push_back(event("Microsoft-Windows-DistributedCOM", 10010));
        entries.push_back(event("Some-Provider", 1)); // other: counted nowhere
        return systemLog(R"({"criticalCount":0,"errorEvents":)" + events(entries) +
                         R"(,"warningEvents":)" + repeat(event("Tcpip", 1), 9) + "}");
    };
    // Four actionable errors stay silent despite nine network events under warningEvents, which
    // shows that warnings do not add to the total.
    EXPECT_FALSE(runRule("rule.eventLog.recentCriticalErrors", withActionable(4)));
    auto five = runRule("rule.eventLog.recentCriticalErrors", withActionable(5));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->title, "Several meaningful system errors were detected");
    EXPECT_EQ(five->severity, "medium");
    EXPECT_EQ(five->confidence, 76);
    EXPECT_EQ(five->summary, "5 actionable system error event(s) were found; 20 lower-priority "
                             "event(s) were ignored.");

    // A single critical event is enough without any event lists, and it selects a different title,
    // severity and confidence from the path above. The missing "days" again reads as 7.
    auto critical =
        runRule("rule.eventLog.recentCriticalErrors", systemLog(R"({"criticalCount":1})"));
    ASSERT_TRUE(critical);
    EXPECT_EQ(critical->title, "Recent critical system errors were detected");
    EXPECT_EQ(critical->severity, "high");
    EXPECT_EQ(critical->confidence, 84);
    EXPECT_EQ(critical->summary, "1 critical event(s) were found in the last 7 days.");
    EXPECT_EQ(critical->relatedSignalIds, Tags{"eventLog.system.recentCriticalErrors"});
    EXPECT_FALSE(critical->suppressesDiagnosisIds);

    // Wrongly typed fields count as absent: the text "3" is not taken as a number, nor the single
    // object as a list of one event. The outcome is no diagnosis rather than an error.
    EXPECT_FALSE(runRule("rule.eventLog.recentCriticalErrors",
                         systemLog(R"({"criticalCount":"3","errorEvents":{"id":41}})")));
}

} // namespace
} // namespace telvora::rules::testing

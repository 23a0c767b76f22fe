/*
 * Pins how a problem's health penalty is built up. The table-driven tests each shape small
 * problems so that one factor takes a chosen level, score them through impactOf() and check the
 * recorded level or multiplier. Later tests check the product itself, with its rounding, floors
 * and cap, and the last one traces a complete problem. Scores are taken at testNow(), so dated
 * evidence keeps its age whatever the day of the run.
 */
#include "health/ProblemImpact.h"
#include "health/tests/HealthRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace telvora::health {
namespace {

using testing::addEvidence;
using testing::evidenceAt;
using testing::evidenceValue;
using testing::finding;
using testing::problemOf;
using testing::testNow;

// Together with testNow() these three dates pick the recency class: at 40, 2 and 10 days the tests
// expect the factors 0.35, 0.9 and 0.65. Moving that clock changes the expected levels throughout.
constexpr const char* kHistorical = "2024-03-31T12:00:00Z"; // 40 days before now
constexpr const char* kRecent = "2024-05-08T12:00:00Z";     // 2 days
constexpr const char* kAging = "2024-04-30T12:00:00Z";      // 10 days

// Replaces the whole tag list instead of adding to it, so one call has to name all the tags a
// finding needs.
model::Diagnosis tagged(model::Diagnosis d, std::vector<std::string> tags) {
    d.tags = std::move(tags);
    return d;
}

model::Diagnosis inCategory(model::Diagnosis d, std::string category) {
    d.category = std::move(category);
    return d;
}

// The added item has a date but no value, so it can age a finding without counting as an
// occurrence. It is still one more evidence item, which matters wherever evidence strength enters
// the penalty.
model::Diagnosis datedAt(model::Diagnosis d, const char* observedAt) {
    addEvidence(d, evidenceAt(observedAt));
    return d;
}

// Only the evidence date is old; the status stays as given. That lets a test tell "no longer live"
// apart from "not a fault".
model::Diagnosis historical(model::Diagnosis d) {
    return datedAt(std::move(d), kHistorical);
}

struct LevelCase {
    const char* name;
    // A builder instead of a finished problem, so each record is made inside the loop, after
    // SCOPED_TRACE has named the case.
    std::function<model::Problem()> problem;
    const char* level;
    double factor;
};

model::HealthImpact impactOf(const model::Problem& p) {
    return assessProblemImpact(p, testNow());
}

// Two live related faults, or two distinct non-empty categories among live related findings, give
// "veryHigh"; one fault, or an operational impact tag on the problem, gives "high". With none of
// these the problem's severity decides.
TEST(ProblemImpact, ObservedImpactCountsLiveRelatedFindingsAndTheirCategories) {
    const LevelCase cases[] = {
        {"two live related faults",
         [] {
             return problemOf(finding("diagnosis.r"), {finding("diagnosis.a", "problem"),
                                                       finding("diagnosis.b", "attention")});
         },
         "veryHigh", 1.28},
        {"two categories among live related, none faulting",
         [] {
             // "healthy" and "unknown" are not faults, so only the two categories, "storage" and
             // "system", can lift this case.
             return problemOf(finding("diagnosis.r"),
                              {inCategory(finding("diagnosis.a", "healthy"), "storage"),
                               inCategory(finding("diagnosis.b", "unknown"), "system")});
         },
         "veryHigh", 1.28},
        {"the root cause's category does not count",
         [] {
             // Counting the root's "storage" beside the related "system" would make two categories
             // and "veryHigh". The severity is set to "medium" so that the fallback is 0.82 and
             // not the 0.72 of "high".
             return problemOf(inCategory(finding("diagnosis.r"), "storage"),
                              {inCategory(finding("diagnosis.a", "healthy"), "system")}, "medium");
         },
         "low", 0.82},
        {"empty categories do not count",
         [] {
             return problemOf(finding("diagnosis.r"),
                              {inCategory(finding("diagnosis.a", "healthy"), ""),
                               inCategory(finding("diagnosis.b", "healthy"), "system")},
                              "medium");
         },
         "low", 0.82},
        {"one live related fault",
         [] { return problemOf(finding("diagnosis.r"), {finding("diagnosis.a", "attention")}); },
         "high", 1.12},
        {"historical related faults are not live",
         [] {
             // If age were ignored, these two faults would give "veryHigh". Instead nothing is
             // observed and "critical" falls back to "moderate".
             return problemOf(finding("diagnosis.r"),
                              {historical(finding("diagnosis.a", "problem")),
                               historical(finding("diagnosis.b", "problem"))},
                              "critical");
         },
         "moderate", 0.82},
        {"an operational impact tag on the problem, any letter case",
         [] {
             auto p = problemOf(finding("diagnosis.r"), {}, "high");
             p.tags = {"Crash"};
             return p;
         },
         "high", 1.12},
        {"nothing observed, critical",
         [] { return problemOf(finding("diagnosis.r"), {}, "critical"); }, "moderate", 0.82},
        {"nothing observed, high", [] { return problemOf(finding("diagnosis.r"), {}, "high"); },
         "low", 0.72},
        {"nothing observed, medium", [] { return problemOf(finding("diagnosis.r"), {}, "medium"); },
         "low", 0.82},
        {"nothing observed, unknown severity",
         [] { return problemOf(finding("diagnosis.r"), {}, "severe"); }, "low", 0.82},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::HealthImpact impact = impactOf(c.problem());
        // Both values are needed: "moderate" for critical and "low" for medium share the factor
        // 0.82, while "low" carries 0.72 for a high severity.
        EXPECT_EQ(impact.observedImpact, c.level);
        EXPECT_EQ(impact.impactFactor, c.factor);
    }
}

// Live related faults are judged first: three of them, or three distinct operational impact tags
// across them, give "severe", fewer give "active". Only when there is no such fault does the root
// cause count, and it needs a tag, fresh or undated evidence and recurrence to be "active"; a tag
// without the other two conditions met gives "low".
TEST(ProblemImpact, OperationalImpactWeighsLiveFaultingRelatedFindingsThenTheRootCause) {
    const LevelCase cases[] = {
        {"three live related faults",
         [] {
             return problemOf(finding("diagnosis.r"),
                              {finding("diagnosis.a"), finding("diagnosis.b", "attention"),
                               finding("diagnosis.c")});
         },
         "severe", 1.2},
        {"three operational impact tags on two related faults",
         [] {
             // Two faults alone stop at "active"; the distinct tags "crash", "hang" and "rollback"
             // reach the three needed for "severe". "storage" is not an operational impact tag.
             return problemOf(finding("diagnosis.r"),
                              {tagged(finding("diagnosis.a"), {"crash", "hang"}),
                               tagged(finding("diagnosis.b"), {"rollback", "storage"})});
         },
         "severe", 1.2},
        {"a tag written twice on one finding counts once",
         [] {
             // "crash" and "Crash" are one tag regardless of case, so with "hang" there are two,
             // one short of "severe".
             return problemOf(finding("diagnosis.r"),
                              {tagged(finding("diagnosis.a"), {"crash", "Crash"}),
                               tagged(finding("diagnosis.b"), {"hang"})});
         },
         "active", 1},
        {"tags on a related finding that is not faulting are not counted",
         [] {
             // The healthy finding brings "hang" and "rollback", which with "crash" would make
             // three distinct tags. Only the faulting finding's single tag counts.
             return problemOf(finding("diagnosis.r"), {tagged(finding("diagnosis.a"), {"crash"}),
                                                       tagged(finding("diagnosis.b", "healthy"),
                                                              {"hang", "rollback", "rollback"})});
         },
         "active", 1},
        {"a historical faulting related finding is not live",
         [] { return problemOf(finding("diagnosis.r"), {historical(finding("diagnosis.a"))}); },
         "noneObserved", 0.55},
        {"tagged root, recent and recurring",
         [] {
             auto p =
                 problemOf(datedAt(tagged(finding("diagnosis.r"), {"service-failure"}), kRecent));
             p.tags = {"repeated"};
             return p;
         },
         "active", 1},
        {"tagged root, undated and counted evidence",
         [] {
             // The value 3 under a label containing "count" makes the problem recur at the
             // "moderate" level, which is enough here. Without a date the recency is unknown, and
             // that does not hold the root back as aging evidence does.
             auto root = tagged(finding("diagnosis.r"), {"hang"});
             addEvidence(root, evidenceValue("Hang count", 3.0));
             return problemOf(root);
         },
         "active", 1},
        {"tagged root, recent but not recurring",
         [] { return problemOf(datedAt(tagged(finding("diagnosis.r"), {"hang"}), kRecent)); },
         "low", 0.82},
        {"tagged root, recurring but aging",
         [] {
             // Recurrence is met, but at 10 days the evidence is too old for "active". The case
             // above fails the other way round: fresh evidence, no recurrence.
             auto p = problemOf(datedAt(tagged(finding("diagnosis.r"), {"hang"}), kAging));
             p.tags = {"recurring"};
             return p;
         },
         "low", 0.82},
        {"root without an operational impact tag",
         [] {
             auto p = problemOf(tagged(finding("diagnosis.r"), {"storage"}));
             p.tags = {"repeated", "crash"}; // the problem's tags do not stand for the root's
             return p;
         },
         "noneObserved", 0.55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::HealthImpact impact = impactOf(c.problem());
        EXPECT_EQ(impact.operationalImpact, c.level);
        EXPECT_EQ(impact.operationalImpactFactor, c.factor);
    }
}

TEST(ProblemImpact, RecurrenceComesFromTagsOrACountOfAtLeastThreeOnALiveMember) {
    // Puts the item on a related finding, so the cases show that members other than the root cause
    // are searched. With live set to false a second, old item dates the finding as historical; the
    // count itself has no date and does not keep it live.
    auto withRelatedEvidence = [](model::EvidenceItem item, bool live = true) {
        auto related = finding("diagnosis.a");
        addEvidence(related, std::move(item));
        if (!live) addEvidence(related, evidenceAt(kHistorical));
        return problemOf(finding("diagnosis.r"), {related});
    };
    const LevelCase cases[] = {
        {"a recurrence tag on the problem",
         [] {
             auto p = problemOf(finding("diagnosis.r"));
             // "storage" says nothing about recurrence; the second tag matches although its case
             // differs from the listed form.
             p.tags = {"storage", "Repeated-Failures"};
             return p;
         },
         "high", 1.18},
        {"Occurrences 3", [&] { return withRelatedEvidence(evidenceValue("Occurrences", 3.0)); },
         "moderate", 1.1},
        {"Occurrences as the text \"3\"",
         [&] { return withRelatedEvidence(evidenceValue("Occurrences", std::string("3"))); }, "low",
         0.92},
        {"Occurrences 2.99",
         [&] { return withRelatedEvidence(evidenceValue("Occurrences", 2.99)); }, "low", 0.92},
        {"Failure Count 12",
         [&] { return withRelatedEvidence(evidenceValue("Recent FAILURE events", 12.0)); },
         "moderate", 1.1},
        {"Error count 4", [&] { return withRelatedEvidence(evidenceValue("Error count", 4.0)); },
         "moderate", 1.1},
        {"a label without the words",
         [&] { return withRelatedEvidence(evidenceValue("Failed attempts", 9.0)); }, "low", 0.92},
        {"a boolean is not a count",
         [&] { return withRelatedEvidence(evidenceValue("Failure seen", true)); }, "low", 0.92},
        {"an infinite number is not a count",
         [&] {
             // Infinity is greater than 3, so a plain comparison would accept it; the expected
             // "low" requires a finite number.
             return withRelatedEvidence(
                 evidenceValue("Occurrences", std::numeric_limits<double>::infinity()));
         },
         "low", 0.92},
        {"a count on a historical member",
         [&] { return withRelatedEvidence(evidenceValue("Occurrences", 5.0), false); }, "low",
         0.92},
        {"a count on the root cause",
         [] {
             // The root cause is a member as well, so its own count is enough without related
             // findings.
             auto root = finding("diagnosis.r");
             addEvidence(root, evidenceValue("Occurrence total", 3.0));
             return problemOf(root);
         },
         "moderate", 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::HealthImpact impact = impactOf(c.problem());
        EXPECT_EQ(impact.recurrence, c.level);
        EXPECT_EQ(impact.recurrenceFactor, c.factor);
    }
}

// Age plays no part in this factor. One member with status "problem" makes the state "active";
// failing that, one with "attention" gives 0.88, and otherwise the state is "historical" at 0.7.
TEST(ProblemImpact, CurrentStateLooksAtEveryMemberHistoricalOnesIncluded) {
    const LevelCase cases[] = {
        {"a related problem, historical, behind an attention root",
         [] {
             // The related finding is 40 days old and would not count as a live fault, yet its
             // status still outranks the root's "attention".
             return problemOf(finding("diagnosis.r", "attention"),
                              {historical(finding("diagnosis.a", "problem"))});
         },
         "active", 1},
        {"attention only",
         [] {
             return problemOf(finding("diagnosis.r", "unknown"),
                              {finding("diagnosis.a", "attention")});
         },
         "attention", 0.88},
        {"neither problem nor attention",
         [] {
             // Status is compared exactly, so "Problem" with a capital is not "problem" and the
             // state drops to "historical".
             return problemOf(finding("diagnosis.r", "unknown"),
                              {finding("diagnosis.a", "Problem")});
         },
         "historical", 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::HealthImpact impact = impactOf(c.problem());
        EXPECT_EQ(impact.currentState, c.level);
        EXPECT_EQ(impact.currentStateFactor, c.factor);
    }
}

// The levels step at 1, 2 and 5: none is "low", one "moderate", two to four "high", five or more
// "veryHigh". Items are added up over the root and related findings, so 2 + 2 is still "high" and
// 3 + 2 is "veryHigh".
TEST(ProblemImpact, EvidenceStrengthTakesTheLargerOfEvidenceIdsAndEvidenceItems) {
    auto problemWith = [](std::size_t evidenceIds, std::size_t rootItems,
                          std::size_t relatedItems) {
        auto root = finding("diagnosis.r");
        auto related = finding("diagnosis.a");
        for (std::size_t i = 0; i < rootItems; ++i)
            addEvidence(root, evidenceValue("Fact", 1.0));
        for (std::size_t i = 0; i < relatedItems; ++i)
            addEvidence(related, evidenceValue("Fact", 1.0));
        auto p = problemOf(root, {related});
        // The same id is repeated on purpose of length alone: four equal ids reach "high", so the
        // list's size counts and not its distinct entries.
        p.evidenceIds.assign(evidenceIds, "signal.x");
        return p;
    };
    struct Case {
        std::size_t ids, rootItems, relatedItems;
        const char* level;
        double factor;
    };
    const Case cases[] = {
        {0, 0, 0, "low", 0.86},      {1, 0, 0, "moderate", 0.97}, {0, 0, 1, "moderate", 0.97},
        {0, 1, 1, "high", 1.03},     {4, 0, 0, "high", 1.03},     {0, 2, 2, "high", 1.03},
        {0, 3, 2, "veryHigh", 1.08}, {5, 1, 0, "veryHigh", 1.08},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.ids << " ids, " << c.rootItems << "+" << c.relatedItems << " items");
        const model::HealthImpact impact =
            impactOf(problemWith(c.ids, c.rootItems, c.relatedItems));
        EXPECT_EQ(impact.evidenceStrength, c.level);
        EXPECT_EQ(impact.evidenceFactor, c.factor);
    }
}

// The factor is 1 + 0.02 x (affected - 1), held between 1 and 1.06: 3 affected give 1.04, 0 gives
// 1 and not 0.98, and 12 give 1.06 and not 1.22.
TEST(ProblemImpact, ConsequenceGrowsTwoPercentPerAffectedDiagnosisUpToSixPercent) {
    const std::pair<double, double> cases[] = {{0, 1},    {1, 1},    {2, 1.02},
                                               {3, 1.04}, {4, 1.06}, {12, 1.06}};
    for (const auto& [affected, factor] : cases) {
        SCOPED_TRACE(affected);
        auto p = problemOf(finding("diagnosis.r"));
        // Replaces the 1 that problemOf() derived from a root without related findings.
        p.affectedDiagnosisCount = affected;
        EXPECT_EQ(impactOf(p).consequenceFactor, factor);
    }
}

TEST(ProblemImpact, RecencyIsTheRootCausesWhenDatedElseTheFreshestDatedMember) {
    const LevelCase cases[] = {
        {"the root cause's class wins over a fresher related finding",
         [] {
             // The root is 10 days old and the related finding 2; taking the freshest date overall
             // would give "recent" and 0.9 here.
             return problemOf(datedAt(finding("diagnosis.r"), kAging),
                              {datedAt(finding("diagnosis.a"), kRecent)});
         },
         "aging", 0.65},
        {"an undated root cause takes the freshest member",
         [] {
             // The freshest finding sits in the middle, so taking simply the first or the last
             // dated member would fail this case.
             return problemOf(finding("diagnosis.r"), {historical(finding("diagnosis.a")),
                                                       datedAt(finding("diagnosis.b"), kRecent),
                                                       datedAt(finding("diagnosis.c"), kAging)});
         },
         "recent", 0.9},
        {"no dated evidence anywhere",
         [] { return problemOf(finding("diagnosis.r"), {finding("diagnosis.a")}); }, "unknown", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const model::HealthImpact impact = impactOf(c.problem());
        EXPECT_EQ(impact.recency, c.level);
        EXPECT_EQ(impact.recencyFactor, c.factor);
    }
}

// The factor is 0.55 + 0.45 x confidence / 100, with confidence held to 0 to 100: 50 gives 0.775.
// NaN and infinity are read as 0, so infinity gives 0.55 where clamping alone would give 1.
TEST(ProblemImpact, ConfidenceFactorIsClampedAndRecordedToTwoDecimals) {
    const std::pair<double, double> cases[] = {
        {0, 0.55},
        {100, 1},
        {50, 0.78}, // 0.775 recorded as 0.78
        {-20, 0.55},
        {250, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0.55},
        {std::numeric_limits<double>::infinity(), 0.55},
    };
    for (const auto& [confidence, factor] : cases) {
        SCOPED_TRACE(confidence);
        auto p = problemOf(finding("diagnosis.r", "problem", "medium"));
        // Set after the build because problemOf() takes a negative confidence as a request for the
        // root's, which would turn -20 into 90.
        p.confidence = confidence;
        EXPECT_EQ(impactOf(p).confidenceFactor, factor);
    }
}

TEST(ProblemImpact, PenaltyUsesTheUnroundedFactors) {
    // medium, confidence 10: factor 0.595, recorded 0.6. 4 x 0.595 x 0.82 (low) x 0.55
    // (noneObserved) x 0.92 (low) x 1 (active) x 0.86 (low) x 1 x 1 = 0.8493 -> 0.8; the
    // recorded 0.6 would give 0.8564 -> 0.9.
    auto p = problemOf(finding("diagnosis.r", "problem", "medium", 10));
    const model::HealthImpact impact = impactOf(p);
    EXPECT_EQ(impact.confidenceFactor, 0.6);
    EXPECT_EQ(impact.penalty, 0.8);
    // The base is recorded as the severity's own weight, before any factor is applied.
    EXPECT_EQ(impact.basePenalty, 4);
}

TEST(ProblemImpact, ConfirmedCriticalProblemCostsBetween36And42Points) {
    // Every factor low: 34 x 0.9775 x 0.82 x 0.55 x 0.92 x 1 x 0.86 x 1 x 1 = 11.86, raised to
    // the floor of 36.
    const model::HealthImpact low =
        impactOf(problemOf(finding("diagnosis.r", "problem", "critical", 95)));
    EXPECT_EQ(low.penalty, 36);
    // The floor raises the penalty alone; the recorded base stays 34.
    EXPECT_EQ(low.basePenalty, 34);

    // Every factor high: 34 x 1 x 1.28 x 1.2 x 1.18 x 1 x 1.08 x 1.06 x 1 = 70.5, capped at 42.
    std::vector<model::Diagnosis> related;
    // Three live related faults serve two factors at once: they make the operational impact
    // "severe", and with the root they bring the affected count to 4, the top of the consequence
    // factor.
    for (const char* id : {"diagnosis.a", "diagnosis.b", "diagnosis.c"})
        related.push_back(datedAt(finding(id), kRecent));
    // Twelve hours before testNow(), which makes the root "current" with factor 1; kRecent would
    // bring in 0.9.
    auto root = datedAt(finding("diagnosis.r", "problem", "critical", 100), "2024-05-10T00:00:00Z");
    auto high = problemOf(root, related);
    high.tags = {"repeated"};
    high.evidenceIds = {"a", "b", "c", "d", "e"};
    const model::HealthImpact capped = impactOf(high);
    EXPECT_EQ(capped.penalty, 42);
    // The cap hides a wrong factor, so the levels are checked one by one: with recurrence at 0.92
    // instead of 1.18 the product would be about 55 and still end at 42.
    EXPECT_EQ(capped.observedImpact, "veryHigh");
    EXPECT_EQ(capped.operationalImpact, "severe");
    EXPECT_EQ(capped.recurrence, "high");
    EXPECT_EQ(capped.evidenceStrength, "veryHigh");
    EXPECT_EQ(capped.consequenceFactor, 1.06);
    EXPECT_EQ(capped.recency, "current");
}

// A floor applies from confidence 90 and only in the "active" state. For critical it is 36. For
// high the two floored results equal 5 x the recurrence factor: 5 x 0.92 = 4.6 and 5 x 1.18 = 5.9,
// where the plain products are about 3.0 and 3.8. An infinite confidence is read as 0, so it
// raises no floor and leaves 6.7.
TEST(ProblemImpact, FloorsNeedConfidence90AndAnActiveState) {
    struct Case {
        const char* name;
        const char* severity;
        double confidence;
        const char* rootStatus;
        bool recurring;
        double penalty;
    };
    // Without floors: critical 34 x cf x 0.82 x 0.55 x rec x state x 0.86 (well under 36);
    // high 10 x cf x 0.72 x 0.55 x rec x state x 0.86 (under 4.6).
    const Case cases[] = {
        {"critical at 90", "critical", 90, "problem", false, 36},
        {"critical at 89.99", "critical", 89.99, "problem", false, 11.6},
        {"critical, attention only", "critical", 95, "attention", false, 10.4},
        {"critical, infinite confidence", "critical", std::numeric_limits<double>::infinity(),
         "problem", false, 6.7},
        {"high at 92, recurrence low", "high", 92, "problem", false, 4.6},
        {"high at 90, recurring", "high", 90, "problem", true, 5.9},
        {"high at 89", "high", 89, "problem", false, 3}, // 2.978,
        {"medium never has a floor", "medium", 100, "problem", false, 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = problemOf(finding("diagnosis.r", c.rootStatus, c.severity, c.confidence));
        // A recurrence tag moves the factor from 0.92 to 1.18, which changes the floor as well as
        // the product.
        if (c.recurring) p.tags = {"recurrent"};
        EXPECT_EQ(impactOf(p).penalty, c.penalty);
    }
}

TEST(ProblemImpact, SeveritiesWithoutABasePenaltyCostNothing) {
    // "none" is a known severity with base 0, while "Critical" and the empty string match no
    // entry, since severities are compared as written.
    for (const char* severity : {"none", "Critical", ""}) {
        SCOPED_TRACE(severity);
        // The root cause is critical; only the problem's own severity counts.
        auto p = problemOf(finding("diagnosis.r", "problem", "critical", 100));
        // Assigned here and not passed to problemOf(), which would replace an empty severity with
        // the root's "critical" and cost 36 or more.
        p.severity = severity;
        const model::HealthImpact impact = impactOf(p);
        EXPECT_EQ(impact.penalty, 0);
        EXPECT_EQ(impact.basePenalty, 0);
    }
}

TEST(ProblemImpact, HistoricalProblemLeansOnItsTagsAndSeverity) {
    // Every member's newest evidence is 40 days old: no related finding is live.
    auto root = historical(tagged(finding("diagnosis.r", "problem", "high", 80), {"crash"}));
    // Both related findings have a faulting status, so only their age keeps them out of the
    // observed and operational impact.
    auto p = problemOf(root, {historical(finding("diagnosis.a", "problem")),
                              historical(finding("diagnosis.b", "attention"))});
    p.tags = {"crash"};
    const model::HealthImpact impact = impactOf(p);
    EXPECT_EQ(impact.recency, "historical");
    EXPECT_EQ(impact.recencyFactor, 0.35);
    EXPECT_EQ(impact.observedImpact, "high"); // from the "crash" tag alone
    // The root carries "crash", but it is neither recent nor recurring, so its tag is worth only
    // "low".
    EXPECT_EQ(impact.operationalImpact, "low");

    p.tags = {};
    // Clears the root's tags as well as the problem's, because each feeds a different factor: the
    // problem's the observed impact, the root's the operational impact. The observed impact then
    // falls back to the "high" severity's 0.72.
    p.rootCause.tags.reset();
    const model::HealthImpact untagged = impactOf(p);
    EXPECT_EQ(untagged.observedImpact, "low");
    EXPECT_EQ(untagged.impactFactor, 0.72);
    EXPECT_EQ(untagged.operationalImpact, "noneObserved");
}

TEST(ProblemImpact, WorkedProblemWithEveryFactor) {
    // Root: component store corruption, recent (2 days), 4 corruptions counted.
    // Related: repeated update failures, current; a pending reboot from March (not live).
    auto root =
        inCategory(finding("diagnosis.componentStore.corruption", "problem", "high", 88), "system");
    root.tags = {"component-store", "repairable"};
    addEvidence(root, evidenceValue("CBS corruption count", 4.0));
    // Dates the count item itself. A separate dated item would raise the total to more than the
    // three that the evidence factor below is worked out from.
    root.evidence->back().observedAt = kRecent;
    auto failures =
        inCategory(finding("diagnosis.windowsUpdate.failures", "problem"), "windowsUpdate");
    failures.tags = {"windows-update", "installation-failure"};
    addEvidence(failures, evidenceValue("Failures", 5.0));
    failures.evidence->back().observedAt = "2024-05-10T06:00:00Z";
    // Too old to be a live fault, so the observed impact stays at "high" with one fault, but it
    // still counts among the three affected diagnoses.
    auto reboot = inCategory(finding("diagnosis.windowsUpdate.reboot", "attention", "medium"),
                             "windowsUpdate");
    addEvidence(reboot, evidenceValue("Restart required", true));
    reboot.evidence->back().observedAt = kHistorical;
    // The problem's own 86.5 is used, not the root's 88: 0.55 + 0.45 x 0.865 = 0.93925, recorded
    // as 0.94.
    auto p = problemOf(root, {failures, reboot}, "high", 86.5);
    // Three ids beside three evidence items: the larger is 3 and gives "high", whereas adding them
    // would give 6 and "veryHigh".
    p.evidenceIds = {"a", "b", "c"};
    p.tags = {"component-store", "installation-failure", "repairable", "windows-update"};

    // 10 x 0.93925 x 1.12 (high: one live related fault) x 1 (active) x 1.1 (moderate)
    // x 1 (active) x 1.03 (3 items) x 1.04 (3 affected) x 0.9 (root recent) = 11.1559 -> 11.2;
    // no floor below confidence 90.
    const model::HealthImpact expected{11.2,       10,       0.94,   1.12,    "active", 1,
                                       1.1,        1,        1.03,   1.04,    0.9,      "high",
                                       "moderate", "active", "high", "recent"};
    // Compares the complete record. The expected values are given by position, so they depend on
    // the field order of HealthImpact.
    EXPECT_EQ(impactOf(p), expected);
}

} // namespace
} // namespace telvora::health

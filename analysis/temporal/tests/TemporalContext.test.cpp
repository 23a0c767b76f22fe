/*
 * Checks the whole path from dated evidence and recent changes to the relationship, confidence and
 * sentence reported for a problem. Small builders create problems first observed at a fixed
 * instant and changes a chosen time before it, so a case is described by its distance in
 * milliseconds. Most tests go through correlateWithRecentChanges, some call the score and duration
 * functions directly, and the last runs the pipeline stage on raw signal JSON.
 */
#include "model/RecordJson.h"
#include "pipeline/stages/PipelineStages.h"
#include "temporal/ProblemTemporalContext.h"
#include "temporal/TriggerDurationText.h"
#include "temporal/TriggerScores.h"
#include "text/IsoDate.h"
#include "json/JsonParse.h"
#include "json/JsonWrite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace telvora::temporal {
namespace {

constexpr std::int64_t minuteMs = 60000;
constexpr std::int64_t hourMs = 60 * minuteMs;
constexpr std::int64_t dayMs = 24 * hourMs;

// Every problem below is first observed at this instant.
constexpr const char* firstObserved = "2024-05-10T12:00:00.000Z";
// Dereferenced without a check, so firstObserved must remain a date the parser accepts.
std::int64_t firstMs() {
    return *text::parseIsoDateTime(firstObserved);
}

// A negative delta gives a time after the first observation.
std::string before(std::int64_t deltaMs) {
    return text::formatIsoUtc(firstMs() - deltaMs);
}

// The evidence list is created even when no times are given, so such a diagnosis has an empty list
// rather than none.
model::Diagnosis diagnosisObservedAt(std::string id, std::vector<std::string> observedAt) {
    model::Diagnosis d;
    d.id = std::move(id);
    d.evidence.emplace();
    for (auto& at : observedAt) {
        model::EvidenceItem item;
        item.signalId = "signal.test";
        item.label = "Observed";
        item.observedAt = std::move(at);
        d.evidence->push_back(std::move(item));
    }
    return d;
}

// The root cause has a single piece of evidence, so first and latest observation coincide unless a
// test adds more.
model::Problem problemIn(std::string category, std::vector<std::string> tags = {}) {
    model::Problem p;
    p.id = "problem.test";
    p.category = std::move(category);
    p.tags = std::move(tags);
    p.rootCause = diagnosisObservedAt("diagnosis.test.root", {firstObserved});
    return p;
}

signals::RecentChange change(std::string kind, std::string observedAt, std::string title = "",
                             std::string entity = "") {
    signals::RecentChange c;
    c.kind = std::move(kind);
    c.observedAt = std::move(observedAt);
    // Empty arguments leave title and entity absent. A test that needs a present but empty entity
    // has to set it afterwards.
    if (!title.empty()) c.title = std::move(title);
    if (!entity.empty()) c.entity = std::move(entity);
    return c;
}

TEST(TemporalContext, ScoresTheWorkedExamples) {
    struct Case {
        const char* kind;
        const char* category;
        std::int64_t deltaMs;
        double confidence;
        const char* relationship;
        const char* relevance;
        const char* explanation;
    };
    // Proximity and relevance behind the three results: 92 and 95 give 92.84, so 93; 62 and 95
    // give 71.24, so 71; 48 and 92 give 60.32, so 60. Together they cover the three relationship
    // levels.
    const Case cases[] = {
        {"windowsUpdate", "windowsUpdate", 30 * minuteMs, 93, "strongTemporalRelationship", "high",
         "Change X occurred 30 min before the first observed problem. This is a strong temporal "
         "relationship, not proof of causality."},
        {"driverOrDevice", "hardware", 2 * dayMs, 71, "possibleTrigger", "high",
         "Change X occurred 2 days before the first observed problem. This is a possible temporal "
         "trigger, not proof of causality."},
        {"applicationInstalled", "applications", 5 * dayMs, 60, "weakTemporalRelationship", "high",
         "Change X occurred 5 days before the first observed problem. This is a possible temporal "
         "trigger, not proof of causality."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto t = correlateWithRecentChanges(
            problemIn(c.category), {change(c.kind, before(c.deltaMs), "Change X", "entity-1")});
        EXPECT_EQ(t.relationship, c.relationship);
        EXPECT_EQ(t.confidence, c.confidence);
        EXPECT_EQ(t.explanation, c.explanation);
        ASSERT_EQ(t.candidates.size(), 1u);
        ASSERT_TRUE(t.possibleTrigger);
        // The trigger is a full copy of the leading candidate, not a summary of it.
        EXPECT_EQ(*t.possibleTrigger, t.candidates.front());
        EXPECT_EQ(t.candidates[0].relevance, c.relevance);
        EXPECT_EQ(t.candidates[0].minutesBeforeProblem, static_cast<double>(c.deltaMs / minuteMs));
        // Compared as text, which works because firstObserved is already written as formatIsoUtc
        // writes it, with milliseconds and Z.
        EXPECT_EQ(t.firstObservedAt, firstObserved);
    }
}

TEST(TemporalContext, WindowRunsFromTheFirstObservationBackSevenDaysInclusive) {
    struct Case {
        const char* name;
        std::int64_t deltaMs;
        bool candidate;
    };
    // Both ends are tested to the millisecond: 0 and exactly seven days are inside, -1 and seven
    // days plus 1 are outside.
    const Case cases[] = {
        {"at the first observation", 0, true},
        {"exactly seven days before", 7 * dayMs, true},
        {"just over seven days before", 7 * dayMs + 1, false},
        {"eight days before", 8 * dayMs, false},
        {"one millisecond after", -1, false},
        {"ten minutes after", -10 * minuteMs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The category "system" has no special score for updates, but a low score does not exclude
        // a change, so time alone decides these cases.
        const auto t = correlateWithRecentChanges(
            problemIn("system"), {change("windowsUpdate", before(c.deltaMs), "KB1")});
        EXPECT_EQ(t.candidates.size(), c.candidate ? 1u : 0u);
        EXPECT_EQ(t.relationship == "noneFound", !c.candidate);
    }
}

TEST(TemporalContext, ProximityStepsIncludeTheirUpperBound) {
    // Each step is tested at its bound and one millisecond past it, so changing a <= to < would
    // fail here.
    const std::pair<std::int64_t, double> cases[] = {
        {0, 92},     {hourMs, 92},    {hourMs + 1, 84}, {6 * hourMs, 84},    {6 * hourMs + 1, 74},
        {dayMs, 74}, {dayMs + 1, 62}, {3 * dayMs, 62},  {3 * dayMs + 1, 48}, {7 * dayMs, 48},
    };
    for (const auto& [delta, score] : cases)
        EXPECT_EQ(proximityScore(delta), score) << delta;
}

TEST(TemporalContext, RelevanceByKindCategoryAndTags) {
    struct Case {
        const char* kind;
        const char* category;
        std::vector<std::string> tags;
        double relevance;
    };
    // Some rows show what must not matter: the case of "Applications", an update tag on a driver
    // or application change, and the tag "upgrade", which does not contain "update".
    const Case cases[] = {
        {"driverOrDevice", "hardware", {}, 95},
        {"driverOrDevice", "drivers", {}, 95},
        {"driverOrDevice", "Applications", {}, 78},
        {"driverOrDevice", "performance", {}, 78},
        {"driverOrDevice", "system", {"update"}, 50},
        {"windowsUpdate", "windowsUpdate", {}, 95},
        {"windowsUpdate", "system", {"Windows-UPDATE-failure"}, 95},
        {"windowsUpdate", "drivers", {}, 72},
        {"windowsUpdate", "hardware", {}, 72},
        {"windowsUpdate", "applications", {}, 72},
        {"windowsUpdate", "storage", {"upgrade"}, 55},
        {"applicationInstalled", "applications", {}, 92},
        {"applicationRemoved", "applications", {}, 92},
        {"applicationInstalled", "services", {}, 66},
        {"applicationRemoved", "performance", {}, 66},
        {"applicationInstalled", "windowsUpdate", {"update"}, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.category);
        EXPECT_EQ(relevanceScore(c.kind, problemIn(c.category, c.tags)), c.relevance);
    }
    // Tested on and just under each bound, since 80 and 55 belong to the higher level.
    EXPECT_EQ(relevanceLevel(80), "high");
    EXPECT_EQ(relevanceLevel(79.9), "medium");
    EXPECT_EQ(relevanceLevel(55), "medium");
    EXPECT_EQ(relevanceLevel(54.9), "low");
}

TEST(TemporalContext, UndatedProblemIsUnknownEvenWithChanges) {
    model::Problem p = problemIn("windowsUpdate");
    // Replaces the datable root cause with empty, unreadable and blank times. The change one
    // minute earlier would score well, so "unknown" can only come from the missing date.
    p.rootCause = diagnosisObservedAt("diagnosis.test.root", {"", "not a date", "   "});
    const auto t = correlateWithRecentChanges(p, {change("windowsUpdate", before(minuteMs))});
    EXPECT_EQ(t.relationship, "unknown");
    EXPECT_EQ(t.confidence, 0);
    EXPECT_TRUE(t.candidates.empty());
    EXPECT_EQ(t.explanation,
              "The problem does not contain dated evidence, so Telvora cannot establish a "
              "reliable temporal relationship with recent changes.");
    // Pins the written form: the member order, and null rather than omission for the dates and the
    // trigger.
    EXPECT_EQ(json::write(model::toJson(t)),
              "{\"schemaVersion\":\"1.0\",\"relationship\":\"unknown\",\"confidence\":0,"
              "\"firstObservedAt\":null,\"latestObservedAt\":null,\"possibleTrigger\":null,"
              "\"candidates\":[],\"explanation\":\"The problem does not contain dated evidence, "
              "so Telvora cannot establish a reliable temporal relationship with recent "
              "changes.\"}");
}

TEST(TemporalContext, DatesComeFromEveryMemberAndAreWrittenInUtc) {
    model::Problem p = problemIn("system");
    // 14:00 at +02:00 is 12:00 UTC, which lies between the two related dates and so sets neither
    // end of the span.
    p.rootCause = diagnosisObservedAt("diagnosis.test.root", {"2024-05-10T14:00:00+02:00"});
    model::RelatedDiagnosis related;
    // The date without a time counts as midnight UTC and becomes the first observation; the
    // unreadable text is skipped without spoiling the others.
    related.diagnosis = diagnosisObservedAt("diagnosis.test.related",
                                            {"2024-05-12T09:30:15.5Z", "2024-05-09", "garbage"});
    p.relatedDiagnoses.push_back(related);

    // Each change fails for one reason: the kind, an unreadable time, the capital W in the kind,
    // an empty time. Both dated ones fall just one hour before the first observation, so the
    // window is not what excludes them.
    const auto t = correlateWithRecentChanges(
        p, {change("restart", "2024-05-08T23:00:00Z"), change("windowsUpdate", "yesterday"),
            change("WindowsUpdate", "2024-05-08T23:00:00Z"), change("windowsUpdate", "")});
    EXPECT_EQ(t.relationship, "noneFound");
    EXPECT_EQ(t.confidence, 0);
    EXPECT_FALSE(t.possibleTrigger);
    EXPECT_EQ(t.firstObservedAt, "2024-05-09T00:00:00.000Z");
    EXPECT_EQ(t.latestObservedAt, "2024-05-12T09:30:15.500Z");
    EXPECT_EQ(t.explanation,
              "No recent Windows Update, application, or driver/device change occurred close "
              "enough before the first observed failure to qualify as a plausible temporal "
              "trigger.");
}

TEST(TemporalContext, KeepsTheThreeBestAndTiesKeepListOrder) {
    // The trailing numbers are confidences, or proximity/relevance and the confidence they give.
    // The best change is second in the list, so the result also proves that sorting takes place.
    const auto t = correlateWithRecentChanges(
        problemIn("applications"),
        {
            change("applicationRemoved", before(4 * dayMs), "Old tool", "tool"),    // 60
            change("applicationInstalled", before(2 * hourMs), "Editor", "editor"), // 84/92: 86
            change("windowsUpdate", before(4 * dayMs), "KB2", "KB2"),               // 48/72: 55
            change("applicationInstalled", before(5 * dayMs), "Viewer", "viewer"),  // 60
        });
    // KB2, with 55, is the one cut. The two at 60 follow in list order, although "Old tool" is a
    // day closer: four and five days share the lowest proximity step.
    ASSERT_EQ(t.candidates.size(), 3u);
    EXPECT_EQ(t.candidates[0].title, "Editor");
    EXPECT_EQ(t.candidates[0].confidence, 86);
    EXPECT_EQ(t.candidates[1].title, "Old tool");
    EXPECT_EQ(t.candidates[2].title, "Viewer");
    EXPECT_EQ(t.relationship, "strongTemporalRelationship");
    EXPECT_EQ(t.explanation, "Editor occurred 2 h before the first observed problem. This is a "
                             "strong temporal relationship, not proof of causality.");
}

TEST(TemporalContext, CandidateIdentityFallsBackFromEntityToEventIdToChange) {
    signals::RecentChange withEvent = change("driverOrDevice", "2024-05-10T11:00:00+01:00");
    // Empty entity and event id 0 are the two values a careless check would confuse: the first
    // must be passed over, the second used.
    withEvent.entity = "";
    withEvent.eventId = 0;
    withEvent.provider = "Kernel-PnP";
    signals::RecentChange bare = change("driverOrDevice", "2024-05-10T10:00:00Z");
    signals::RecentChange named = change("driverOrDevice", "2024-05-10T09:00:00Z", "", "USB hub");

    // 11:00 at +01:00 is 10:00 UTC, the same instant as `bare`. All three changes score 84 and 95,
    // which gives 87, so the candidates keep this order.
    const auto t = correlateWithRecentChanges(problemIn("hardware"), {withEvent, bare, named});
    ASSERT_EQ(t.candidates.size(), 3u);
    const model::TriggerCandidate& first = t.candidates[0];
    EXPECT_EQ(first.id, "driverOrDevice:2024-05-10T11:00:00+01:00:0");
    EXPECT_EQ(first.observedAt, "2024-05-10T11:00:00+01:00");
    EXPECT_EQ(first.title, "Recent system change");
    // The id ignored the empty entity, but the candidate still reports it as present and empty, as
    // it was received.
    EXPECT_EQ(first.entity, std::optional<std::string>(""));
    EXPECT_EQ(first.provider, std::optional<std::string>("Kernel-PnP"));
    EXPECT_EQ(first.eventId, std::optional<double>(0));
    EXPECT_EQ(first.minutesBeforeProblem, 120);
    EXPECT_EQ(t.candidates[1].id, "driverOrDevice:2024-05-10T10:00:00Z:change");
    EXPECT_FALSE(t.candidates[1].entity);
    EXPECT_FALSE(t.candidates[1].eventId);
    // The entity is used as it stands, including its space.
    EXPECT_EQ(t.candidates[2].id, "driverOrDevice:2024-05-10T09:00:00Z:USB hub");
}

TEST(TemporalContext, MinutesBeforeProblemRoundHalfUp) {
    // One millisecond separates 29 from 30, and 90 seconds is 1.5 minutes, which goes up to 2.
    const std::pair<std::int64_t, double> cases[] = {
        {29 * minuteMs + 29999, 29}, {29 * minuteMs + 30000, 30}, {90 * 1000, 2}};
    for (const auto& [delta, minutes] : cases) {
        const auto t = correlateWithRecentChanges(problemIn("system"),
                                                  {change("windowsUpdate", before(delta))});
        ASSERT_EQ(t.candidates.size(), 1u);
        EXPECT_EQ(t.candidates[0].minutesBeforeProblem, minutes) << delta;
    }
}

TEST(TemporalContext, DurationTextChainsItsRounding) {
    // The switch to days follows the rounded hours: 2876 / 6 rounds to 479, so 47.9 h, while 2877
    // / 6 is 479.5 and rounds to 480, so 48 hours, shown as 2 days. Likewise 3000 minutes are 50
    // h, and 50 / 2.4 rounds to 21, so 2.1 days.
    const std::pair<double, const char*> cases[] = {
        {0, "0 min"},       {45, "45 min"},    {59, "59 min"},     {60, "1 h"},
        {120, "2 h"},       {150, "2.5 h"},    {1500, "25 h"},     {2876, "47.9 h"},
        {2877, "2 days"},   {2880, "2 days"},  {3000, "2.1 days"}, {4320, "3 days"},
        {9360, "6.5 days"}, {10080, "7 days"},
    };
    for (const auto& [minutes, textForm] : cases)
        EXPECT_EQ(triggerDurationText(minutes), textForm) << minutes;
}

TEST(TemporalContextStage, EveryProblemGetsAContextFromTheRecentChangesSignal) {
    model::Signal recent;
    recent.id = json::Value("system.recentChanges");
    // Only the first entry is usable: the second is not an object and the third has no time.
    // Neither may stop the first from being read.
    recent.rawData = json::parse(R"({"changes":[
        {"kind":"windowsUpdate","observedAt":"2024-05-10T11:30:00Z","title":"KB5036893",
         "entity":"KB5036893","provider":"WindowsUpdateClient","eventId":19},
        "not an entry",
        {"kind":"windowsUpdate","title":"no time"}]})");
    std::vector<model::Problem> problems = {problemIn("windowsUpdate"), problemIn("storage")};
    // Gives the second problem no evidence, so one call has to handle a dated and an undated
    // problem side by side.
    problems[1].rootCause = diagnosisObservedAt("diagnosis.test.other", {});

    // The stage writes its result into the problems passed in.
    pipeline::stages::addTemporalContext(problems, {recent});
    ASSERT_TRUE(problems[0].temporalCorrelation);
    EXPECT_EQ(problems[0].temporalCorrelation->relationship, "strongTemporalRelationship");
    EXPECT_EQ(problems[0].temporalCorrelation->candidates.at(0).id,
              "windowsUpdate:2024-05-10T11:30:00Z:KB5036893");
    EXPECT_EQ(problems[0].temporalCorrelation->candidates.at(0).eventId, std::optional<double>(19));
    ASSERT_TRUE(problems[1].temporalCorrelation);
    EXPECT_EQ(problems[1].temporalCorrelation->relationship, "unknown");

    std::vector<model::Problem> withoutSignal = {problemIn("windowsUpdate")};
    pipeline::stages::addTemporalContext(withoutSignal, {});
    // Without the signal the stage still fills in a context. The problem is dated, so the answer
    // is "noneFound", not "unknown".
    EXPECT_EQ(withoutSignal[0].temporalCorrelation->relationship, "noneFound");
}

} // namespace
} // namespace telvora::temporal

#include "health/HealthScore.h"
#include "health/tests/HealthRecords.h"
#include "pipeline/stages/PipelineStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace telvora::health {
namespace {

using testing::addEvidence;
using testing::evidenceAt;
using testing::finding;
using testing::problemOf;
using testing::testNow;

// A problem whose every factor is at its highest: 4 x 1 x 1.28 x 1.2 x 1.18 x 1 x 1.08 x 1.06
// x 1 = 8.30 for "medium" (capped at 8), 70.5 for "critical" (capped at 42).
model::Problem heavyProblem(const std::string& id, const std::string& severity) {
    std::vector<model::Diagnosis> related;
    // Medium members weigh the same as high ones here and set no score ceiling.
    for (const char* suffix : {".a", ".b", ".c"})
        related.push_back(finding(id + suffix, "problem", "medium"));
    auto p = problemOf(finding(id, "problem", severity, 100), related);
    p.tags = {"repeated"};
    p.evidenceIds = {"a", "b", "c", "d", "e"};
    return p;
}

// 6 x 1 x 0.75 x 1 x 1 x 1 = 4.5.
model::Diagnosis criticalFinding(const std::string& id) {
    auto d = finding(id, "problem", "critical", 100);
    d.remediationId = "x.fix";
    d.tags = {"crash"};
    return d;
}

// 6 x 0.55 x 0.75 x 0.65 x 1 x 1 = 1.6, raised to the floor of 3.
model::Diagnosis flooredFinding(const std::string& id) {
    auto d = finding(id, "problem", "critical", 90);
    d.tags = {"crash"};
    return d;
}

TEST(HealthScore, IsAHundredWithNothingToScore) {
    const HealthScoreResult result = computeHealthScore({}, {}, testNow());
    EXPECT_EQ(result.score, 100);
    EXPECT_TRUE(result.problemImpacts.empty());
    EXPECT_EQ(result.problemPenalty, 0);
    EXPECT_EQ(result.independentFindingPenalty, 0);
}

TEST(HealthScore, RoundsHalvesUpAndNeverGoesBelowZero) {
    struct Case {
        const char* name;
        std::vector<model::Problem> problems;
        std::vector<model::Diagnosis> ungrouped;
        double score, problemPenalty, independentPenalty;
        // 74 where a live critical finding of confidence 80 or more caps the arithmetic.
        double ceiling = 100;
    };
    const Case cases[] = {
        {"8 + 4.5 = 12.5 gives 88",
         {heavyProblem("diagnosis.p", "medium")},
         {criticalFinding("diagnosis.u")},
         88,
         8,
         4.5,
         74},
        {"13.5 gives 87, not the even 86",
         {},
         {criticalFinding("diagnosis.u1"), criticalFinding("diagnosis.u2"),
          criticalFinding("diagnosis.u3")},
         87,
         0,
         13.5,
         74},
        {"42 + 42 + 13.5 + 3 = 100.5 gives 0",
         {heavyProblem("diagnosis.p1", "critical"), heavyProblem("diagnosis.p2", "critical")},
         {criticalFinding("diagnosis.u1"), criticalFinding("diagnosis.u2"),
          criticalFinding("diagnosis.u3"), flooredFinding("diagnosis.u4")},
         0,
         84,
         16.5},
        {"far beyond 100 gives 0",
         {heavyProblem("diagnosis.p1", "critical"), heavyProblem("diagnosis.p2", "critical"),
          heavyProblem("diagnosis.p3", "critical")},
         {},
         0,
         126,
         0},
        // 1.5 x 1 x 0.82 x 0.55 x 0.92 x 1 x 0.86 = 0.536, counted as its rounded 0.5: 99.5
        // gives 100, where the unrounded 99.46 would give 99.
        {"a problem counts with its rounded penalty",
         {problemOf(finding("diagnosis.p", "problem", "low", 100))},
         {},
         100,
         0.5,
         0},
        // 1.5 x 1 x 0.55 x 1 x 0.55 x 1 = 0.45375: the total is shown as 0.5, the score is 100.
        {"an ungrouped penalty counts unrounded",
         {},
         {[] {
             auto d = finding("diagnosis.u", "attention", "medium", 100);
             d.remediationId = "x.fix";
             return d;
         }()},
         100,
         0,
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HealthScoreResult result = computeHealthScore(c.problems, c.ungrouped, testNow());
        EXPECT_EQ(result.scoreBeforeCeiling, c.score);
        EXPECT_EQ(result.score, std::min(c.score, c.ceiling));
        EXPECT_FALSE(std::signbit(result.score));
        EXPECT_EQ(result.problemPenalty, c.problemPenalty);
        EXPECT_EQ(result.independentFindingPenalty, c.independentPenalty);
    }
}

TEST(HealthScore, ACriticalProblemAloneLeavesAtMost64) {
    // Confidence 95, root cause a problem: floor 36, cap 42, whatever the factors.
    const HealthScoreResult low = computeHealthScore(
        {problemOf(finding("diagnosis.p", "problem", "critical", 95))}, {}, testNow());
    EXPECT_EQ(low.score, 64);
    const HealthScoreResult high =
        computeHealthScore({heavyProblem("diagnosis.p", "critical")}, {}, testNow());
    EXPECT_EQ(high.score, 58);
}

TEST(HealthScore, EvidenceAgeIsMeasuredAgainstTheGivenNow) {
    // The same finding weighs less when scored later: 2.5 x 1 x 0.75 x 1 x 1 x recency.
    auto d = finding("diagnosis.u", "problem", "high", 100);
    d.remediationId = "x.fix";
    d.tags = {"crash"};
    addEvidence(d, evidenceAt("2024-05-10T00:00:00Z"));
    const std::int64_t day = 86400000;
    // 1.875, 1.6875, 1.21875 and 0.65625, shown to one decimal.
    const std::pair<std::int64_t, double> cases[] = {{testNow(), 1.9},
                                                     {testNow() + 3 * day, 1.7},
                                                     {testNow() + 20 * day, 1.2},
                                                     {testNow() + 60 * day, 0.7}};
    for (const auto& [now, penalty] : cases) {
        SCOPED_TRACE(now);
        EXPECT_EQ(computeHealthScore({}, {d}, now).independentFindingPenalty, penalty);
    }
}

TEST(HealthScoreStage, GivesEveryProblemItsOwnImpactAndReturnsTheScore) {
    std::vector<model::Problem> problems = {heavyProblem("diagnosis.p", "medium"),
                                            problemOf(finding("diagnosis.q", "problem", "low"))};
    // Two problems whose ids collide still keep their own impacts.
    problems[1].id = problems[0].id;
    const double score = pipeline::stages::scoreHealth(problems, {}, testNow());
    ASSERT_TRUE(problems[0].healthImpact && problems[1].healthImpact);
    EXPECT_EQ(problems[0].healthImpact->penalty, 8);
    EXPECT_EQ(problems[1].healthImpact->basePenalty, 1.5);
    EXPECT_EQ(score, computeHealthScore(problems, {}, testNow()).score);
    EXPECT_EQ(score, 92);
}

} // namespace
} // namespace telvora::health

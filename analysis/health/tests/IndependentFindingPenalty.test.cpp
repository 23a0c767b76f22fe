#include "health/IndependentFindingPenalty.h"
#include "health/tests/HealthRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace telvora::health {
namespace {

using testing::addEvidence;
using testing::evidenceAt;
using testing::finding;
using testing::testNow;

struct Case {
    const char* name;
    const char* severity;
    const char* status;
    double confidence;
    const char* remediationId; // nullptr: none
    std::vector<std::string> tags;
    const char* observedAt; // nullptr: no dated evidence
    double penalty;
};

TEST(IndependentFindingPenalty, ScalesTheLightBasePenaltyByEachFactor) {
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // 1.5 x 1 x 0.55 x 1 x 0.55 x 1
        {"medium attention with a remediation",
         "medium",
         "attention",
         100,
         "x.fix",
         {},
         nullptr,
         0.45375},
        // 2.5 x 0.55 x 0.75 x 0.65 x 1 x 0.9
        {"high problem at 0, no remediation, tagged, recent",
         "high",
         "problem",
         0,
         nullptr,
         {"Hang"},
         "2024-05-08T12:00:00Z",
         0.60328125},
        // 0.25 x 0.91 x 0.25 x 0.65 x 0.55 x 0.35
        {"low unknown, historical",
         "low",
         "unknown",
         80,
         nullptr,
         {},
         "2024-03-31T12:00:00Z",
         0.007116484375},
        {"an empty remediation id is none", "medium", "attention", 100, "", {}, nullptr, 0.2949375},
        {"healthy costs nothing", "critical", "healthy", 100, "x.fix", {"crash"}, nullptr, 0},
        {"status compared as written", "critical", "Problem", 100, "x.fix", {"crash"}, nullptr, 0},
        {"severity none costs nothing", "none", "problem", 100, "x.fix", {"crash"}, nullptr, 0},
        {"unknown severity costs nothing",
         "urgent",
         "problem",
         100,
         "x.fix",
         {"crash"},
         nullptr,
         0},
        // 6 x 0.955 x 0.75 x 0.65 x 1 x 1 = 2.79, raised to 3
        {"critical floor", "critical", "problem", 90, nullptr, {"crash"}, nullptr, 3},
        // 6 x 1 x 0.75 x 1 x 1 x 1 = 4.5, above the floor, not capped
        {"critical above the floor", "critical", "problem", 100, "x.fix", {"crash"}, nullptr, 4.5},
        // 6 x 0.95455 x 0.75 x 0.65 x 1 x 1
        {"no floor below 90", "critical", "problem", 89.9, nullptr, {"crash"}, nullptr, 2.79205875},
        // 6 x 0.9775 x 0.75 x 0.65 x 0.55 x 1
        {"no floor without an operational tag",
         "critical",
         "problem",
         95,
         nullptr,
         {"storage"},
         nullptr,
         1.572553125},
        // 6 x 0.55 x 0.75 x 0.65 x 1 x 1: an infinite confidence reads as 0, and raises no floor
        {"infinite confidence", "critical", "problem", inf, nullptr, {"crash"}, nullptr, 1.60875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::Diagnosis d = finding("diagnosis.test.finding", c.status, c.severity, c.confidence);
        if (c.remediationId) d.remediationId = c.remediationId;
        if (!c.tags.empty()) d.tags = c.tags;
        if (c.observedAt) addEvidence(d, evidenceAt(c.observedAt));
        EXPECT_DOUBLE_EQ(independentFindingPenalty(d, testNow()), c.penalty);
    }
}

} // namespace
} // namespace telvora::health

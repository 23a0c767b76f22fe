/*
 * Pins how assessRecency turns the dates on a diagnosis's evidence into a level and a factor. Each
 * test builds a diagnosis, attaches evidence to it and passes testNow() as the present, so the
 * results don't drift with the real clock. The cases cover the edges of the levels, times without
 * an offset, a mix of dates and unreadable texts, and evidence that has no date.
 */
#include "health/Recency.h"
#include "health/tests/HealthRecords.h"

#include <gtest/gtest.h>

namespace telvora::health {
namespace {

using testing::addEvidence;
using testing::evidenceAt;
using testing::finding;
using testing::testNow;

// Attaches a single evidence item, so the level and factor returned depend on that one date alone.
Assessment recencyOfEvidenceAt(const std::string& observedAt) {
    model::Diagnosis d = finding("diagnosis.test.recency");
    addEvidence(d, evidenceAt(observedAt));
    return assessRecency(d, testNow());
}

TEST(Recency, ClassesTheNewestEvidenceAgeInFractionalDaysAgainstTheInjectedNow) {
    // now is 2024-05-10T12:00:00Z; ages are not truncated to whole days.
    struct Case {
        const char* observedAt;
        const char* level;
        double factor;
    };
    // The upper edge of a level belongs to it: exactly 1, 7 or 30 days keeps the fresher level,
    // and the next row steps just past that edge.
    const Case cases[] = {
        {"2024-05-10T12:00:00Z", "current", 1},
        {"2024-05-09T12:00:00Z", "current", 1},      // exactly 1 day
        {"2024-05-09T11:59:59.999Z", "recent", 0.9}, // 1 day and 1 ms
        {"2024-05-08T14:24:00Z", "recent", 0.9},     // 1.9 days
        {"2024-05-03T12:00:00Z", "recent", 0.9},     // exactly 7 days
        {"2024-05-03T11:59:59Z", "aging", 0.65},
        {"2024-04-10T12:00:00Z", "aging", 0.65}, // exactly 30 days
        {"2024-04-10T11:59:59Z", "historical", 0.35},
        {"2024-03-31T12:00:00Z", "historical", 0.35}, // 40 days
        {"2030-01-01T00:00:00Z", "current", 1},       // future evidence counts as age 0
        {"2024-05-09", "recent", 0.9},                // a date alone is midnight UTC: 1.5 days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.observedAt);
        EXPECT_EQ(recencyOfEvidenceAt(c.observedAt), (Assessment{c.level, c.factor}));
    }
}

// The expectations need a local zone of UTC+2 on that date. Read as UTC, 13:59 would be 22 h 1 min
// before now, and so "current".
TEST(Recency, ReadsATimeWithoutOffsetAsLocalTime) {
    // Europe/Paris is UTC+2 in May: 13:59 local is 11:59Z, just over a day before now.
    EXPECT_EQ(recencyOfEvidenceAt("2024-05-09T13:59:00").level, "recent");
    EXPECT_EQ(recencyOfEvidenceAt("2024-05-09T14:00:00").level, "current");
}

TEST(Recency, TakesTheNewestDatedItemAndIgnoresTextsThatAreNotDates) {
    model::Diagnosis d = finding("diagnosis.test.recency");
    addEvidence(d, evidenceAt("2024-01-01T00:00:00Z"));
    addEvidence(d, evidenceAt("not a date"));
    addEvidence(d, evidenceAt("   "));
    // The newest item, 10:00Z and so 2 days 2 hours old. It is added neither first nor last, so
    // taking either end of the list would give "historical" or "aging" instead.
    addEvidence(d, evidenceAt("2024-05-08T12:00:00+02:00"));
    addEvidence(d, evidenceAt("2024-04-20T00:00:00Z"));
    EXPECT_EQ(assessRecency(d, testNow()), (Assessment{"recent", 0.9}));
}

TEST(Recency, IsUnknownWithoutAnyEvidenceDate) {
    model::Diagnosis none = finding("diagnosis.test.none");
    EXPECT_EQ(assessRecency(none, testNow()), (Assessment{"unknown", 1}));

    model::Diagnosis undated = finding("diagnosis.test.undated");
    addEvidence(undated, evidenceAt(""));
    addEvidence(undated, evidenceAt("yesterday"));
    addEvidence(undated, testing::evidenceValue("Occurrences", 3.0));
    EXPECT_EQ(assessRecency(undated, testNow()), (Assessment{"unknown", 1}));
    // Unknown age doesn't retire a finding: it still counts as live, and its factor of 1 leaves a
    // product unchanged.
    EXPECT_TRUE(isLive(assessRecency(undated, testNow())));
}

} // namespace
} // namespace telvora::health

/*
 * Pins the lowest score of each band and the score just below it, together with the label key,
 * English label and colour that go with the band. scoreBand supplies the names and
 * scoreColourState the colour, both from the same number.
 */
#include "health/ScoreBand.h"

#include <gtest/gtest.h>

namespace telvora::health {
namespace {

TEST(ScoreBand, NamesTheScoreAtEachBoundary) {
    struct Case {
        double score;
        const char* band;
        const char* labelKey;
        const char* label;
        const char* colour;
    };
    // The lower edges are inclusive: 90, 75 and 55 open a band, while 89, 74 and 54 fall into the
    // next one down. Colours are coarser than bands, as "degraded" and "critical" share one.
    const Case cases[] = {
        {100, "healthy", "health.healthy", "Healthy", "healthy"},
        {90, "healthy", "health.healthy", "Healthy", "healthy"},
        {89, "needsAttention", "health.needsAttention", "Needs attention", "warning"},
        {75, "needsAttention", "health.needsAttention", "Needs attention", "warning"},
        {74, "degraded", "health.degraded", "Degraded", "critical"},
        {55, "degraded", "health.degraded", "Degraded", "critical"},
        {54, "critical", "health.critical", "Critical", "critical"},
        {0, "critical", "health.critical", "Critical", "critical"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const ScoreBand band = scoreBand(c.score);
        EXPECT_EQ(band.band, c.band);
        EXPECT_EQ(band.labelKey, c.labelKey);
        EXPECT_EQ(band.englishLabel, c.label);
        EXPECT_EQ(scoreColourState(c.score), c.colour);
    }
}

} // namespace
} // namespace telvora::health

#pragma once

#include <string_view>

namespace telvora::health {

// The words a health score is named with: 90 or more healthy, 75 to 89 needs attention, 55 to
// 74 degraded, below 55 critical.
struct ScoreBand {
    std::string_view band;     // "healthy", "needsAttention", "degraded", "critical"
    std::string_view labelKey; // dictionary key, e.g. "health.healthy"
    std::string_view englishLabel;
};

ScoreBand scoreBand(double score);

// The three-step colour state: "healthy" (90 or more), "warning" (75 or more), "critical".
std::string_view scoreColourState(double score);

} // namespace telvora::health

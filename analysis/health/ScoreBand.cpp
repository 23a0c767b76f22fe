/*
 * Names a score by testing lower bounds from the highest down, without rounding first: 89.5 is
 * still "needsAttention". A NaN fails each comparison and ends as "critical".
 */
#include "health/ScoreBand.h"

namespace telvora::health {

ScoreBand scoreBand(double score) {
    if (score >= 90) return {"healthy", "health.healthy", "Healthy"};
    if (score >= 75) return {"needsAttention", "health.needsAttention", "Needs attention"};
    if (score >= 55) return {"degraded", "health.degraded", "Degraded"};
    return {"critical", "health.critical", "Critical"};
}

std::string_view scoreColourState(double score) {
    if (score >= 90) return "healthy";
    if (score >= 75) return "warning";
    return "critical";
}

} // namespace telvora::health

/*
 * Names a score's band, leaving the thresholds to health::scoreBand. French translates the band's
 * key, and any key besides the three tested gives "Critique".
 */
#include "report/ScoreBandLabel.h"

#include "health/ScoreBand.h"

namespace telvora::report {

std::string_view scoreBandLabel(double score, bool french) {
    const health::ScoreBand band = health::scoreBand(score);
    if (!french) return band.englishLabel;
    if (band.band == "healthy") return "Sain";
    if (band.band == "needsAttention") return "À surveiller";
    if (band.band == "degraded") return "Dégradé";
    return "Critique";
}

} // namespace telvora::report

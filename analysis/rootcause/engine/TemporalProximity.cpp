/*
 * Dates a diagnosis by its newest piece of evidence and turns the gap between two such dates into
 * a factor from 0.6 to 1.
 */
#include "rootcause/engine/TemporalProximity.h"

#include "text/IsoDate.h"

#include <cmath>

namespace telvora::rootcause {

std::optional<std::int64_t> newestEvidenceTime(const model::Diagnosis& diagnosis) {
    std::optional<std::int64_t> newest;
    if (!diagnosis.evidence) return newest;
    for (const auto& item : *diagnosis.evidence) {
        if (!item.observedAt) continue;
        // Items whose date text gives no value are passed over like undated ones.
        const auto at = text::evidenceDate(*item.observedAt);
        if (at && (!newest || *at > *newest)) newest = at;
    }
    return newest;
}

double temporalProximityFactor(std::optional<std::int64_t> sourceNewest,
                               std::optional<std::int64_t> targetNewest, std::int64_t referenceMs) {
    if (!sourceNewest && !targetNewest) return 1;
    const double a = static_cast<double>(sourceNewest.value_or(referenceMs));
    const double b = static_cast<double>(targetNewest.value_or(referenceMs));
    // Milliseconds to days. The bounds are inclusive: 604800000 ms is exactly 7 days and gives 1,
    // while 10 days gives 0.82.
    const double gapDays = std::fabs(a - b) / 86400000;
    if (gapDays <= 7) return 1;
    if (gapDays <= 30) return 0.82;
    return 0.6;
}

} // namespace telvora::rootcause

/*
 * Finds the newest or oldest observation instant of a diagnosis in one pass over its evidence;
 * both public functions share the loop and differ only in the comparison they pass.
 */
#include "text/EvidenceTimes.h"

#include "text/IsoDate.h"

namespace telvora::text {

namespace {

template <typename Prefer>
std::optional<std::int64_t> extremeEvidenceTime(const model::Diagnosis& diagnosis, Prefer prefer) {
    std::optional<std::int64_t> extreme;
    if (!diagnosis.evidence) return extreme;
    for (const auto& item : *diagnosis.evidence) {
        if (!item.observedAt) continue;
        const std::optional<std::int64_t> instant = evidenceDate(*item.observedAt);
        // A date that does not parse is skipped without ending the scan; the first that parses is
        // taken without calling prefer.
        if (instant && (!extreme || prefer(*instant, *extreme))) extreme = instant;
    }
    return extreme;
}

} // namespace

std::optional<std::int64_t> newestEvidenceTime(const model::Diagnosis& diagnosis) {
    return extremeEvidenceTime(diagnosis, [](std::int64_t a, std::int64_t b) { return a > b; });
}

std::optional<std::int64_t> oldestEvidenceTime(const model::Diagnosis& diagnosis) {
    return extremeEvidenceTime(diagnosis, [](std::int64_t a, std::int64_t b) { return a < b; });
}

} // namespace telvora::text

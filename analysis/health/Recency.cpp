/*
 * Turns the age of a diagnosis's newest evidence into a level and a weight. The level also decides
 * whether the diagnosis is live for other assessments.
 */
#include "health/Recency.h"

#include "text/EvidenceTimes.h"

namespace telvora::health {

namespace {

constexpr double kMsPerDay = 86400000;

} // namespace

// Upper bounds are inclusive: exactly 7 days is "recent", 7.5 is "aging".
Assessment recencyForAge(double ageDays) {
    if (ageDays <= 1) return {"current", 1};
    if (ageDays <= 7) return {"recent", 0.9};
    if (ageDays <= 30) return {"aging", 0.65};
    return {"historical", 0.35};
}

Assessment assessRecency(const model::Diagnosis& diagnosis, std::int64_t nowEpochMs) {
    const auto newest = text::newestEvidenceTime(diagnosis);
    // Undated evidence gets no discount, the same weight as "current".
    if (!newest) return {"unknown", 1};
    // Fractional days: 1.9 days is "recent", not "current". Evidence from the future is age 0.
    double ageDays = (static_cast<double>(nowEpochMs) - static_cast<double>(*newest)) / kMsPerDay;
    if (ageDays < 0) ageDays = 0;
    return recencyForAge(ageDays);
}

bool isLive(const Assessment& recency) {
    return recency.level != "historical";
}

} // namespace telvora::health

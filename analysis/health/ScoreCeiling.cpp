/*
 * Searches the findings for a live, confident one, first for "critical" over the whole input and
 * only then for "high", and returns the cap with a pointer to that finding. The reverse lookup
 * repeats the search with the stored end time as its clock and compares the cap with the stored
 * score. The pointers refer into the caller's vectors, which must outlive them.
 */
#include "health/ScoreCeiling.h"

#include "health/Recency.h"
#include "text/IsoDate.h"

namespace telvora::health {
namespace {

constexpr double kCriticalCeiling = 74;
constexpr double kHighCeiling = 89;
constexpr double kLeastConfidence = 80;

bool holdsDown(const model::Diagnosis& finding, std::string_view severity,
               std::int64_t nowEpochMs) {
    return finding.severity == severity && finding.confidence >= kLeastConfidence &&
           isLive(assessRecency(finding, nowEpochMs));
}

const model::Diagnosis* firstHolding(const std::vector<model::Problem>& problems,
                                     const std::vector<model::Diagnosis>& ungroupedDiagnoses,
                                     std::string_view severity, std::int64_t nowEpochMs) {
    // The order decides which finding is named, not the cap: a root cause comes before its related
    // findings, and ungrouped ones come last.
    for (const auto& problem : problems) {
        if (holdsDown(problem.rootCause, severity, nowEpochMs)) return &problem.rootCause;
        for (const auto& related : problem.relatedDiagnoses)
            if (holdsDown(related.diagnosis, severity, nowEpochMs)) return &related.diagnosis;
    }
    for (const auto& diagnosis : ungroupedDiagnoses)
        if (holdsDown(diagnosis, severity, nowEpochMs)) return &diagnosis;
    return nullptr;
}

} // namespace

std::optional<ScoreCeiling>
findScoreCeiling(const std::vector<model::Problem>& problems,
                 const std::vector<model::Diagnosis>& ungroupedDiagnoses, std::int64_t nowEpochMs) {
    if (const auto* critical = firstHolding(problems, ungroupedDiagnoses, "critical", nowEpochMs))
        return ScoreCeiling{kCriticalCeiling, critical};
    if (const auto* high = firstHolding(problems, ungroupedDiagnoses, "high", nowEpochMs))
        return ScoreCeiling{kHighCeiling, high};
    return std::nullopt;
}

const model::Diagnosis*
findingHoldingScore(double healthScore, std::string_view finishedAt,
                    const std::vector<model::Problem>& problems,
                    const std::vector<model::Diagnosis>& ungroupedDiagnoses) {
    const auto analysedAt = text::parseIsoDateTime(finishedAt);
    if (!analysedAt) return nullptr;
    const auto ceiling = findScoreCeiling(problems, ungroupedDiagnoses, *analysedAt);
    // Equality is exact: 74 under a critical ceiling names the finding, while 73 was already lower
    // through its penalties and names none.
    return ceiling && ceiling->ceiling == healthScore ? ceiling->heldBy : nullptr;
}

} // namespace telvora::health

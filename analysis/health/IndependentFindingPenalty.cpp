/*
 * Prices one diagnosis outside any problem as a product of its base penalty and five discounts,
 * then applies a floor. The factors used here never exceed 1, so they can only lower the base.
 */
#include "health/IndependentFindingPenalty.h"

#include "health/ConfidenceFactor.h"
#include "health/OperationalImpactTags.h"
#include "health/Recency.h"
#include "health/SeverityPenalties.h"

#include <algorithm>

namespace telvora::health {

namespace {

// Any status not listed gives 0, which wipes out the whole product.
double statusFactor(const std::string& status) {
    if (status == "problem") return 0.75;
    if (status == "attention") return 0.55;
    if (status == "unknown") return 0.25;
    return 0;
}

} // namespace

double independentFindingPenalty(const model::Diagnosis& diagnosis, std::int64_t nowEpochMs) {
    const double base = independentFindingBasePenalty(diagnosis.severity);
    if (base == 0) return 0;
    const bool operational = hasOperationalImpactTag(diagnosis);
    const double remediationFactor =
        diagnosis.remediationId && !diagnosis.remediationId->empty() ? 1 : 0.65;
    // At confidence 100, status "problem", no remediation, no operational tag and "recent"
    // evidence, about 0.24 of the base remains.
    const double raw = base * confidenceFactor(diagnosis.confidence) *
                       statusFactor(diagnosis.status) * remediationFactor *
                       (operational ? 1 : 0.55) * assessRecency(diagnosis, nowEpochMs).factor;
    // Recency and remediation are not part of the test, so old evidence still costs at least 3.
    const bool floored = diagnosis.severity == "critical" && diagnosis.status == "problem" &&
                         operational && isHighConfidence(diagnosis.confidence);
    return std::max(raw, floored ? 3.0 : 0.0);
}

} // namespace telvora::health

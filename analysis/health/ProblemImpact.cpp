/*
 * Computes what one problem costs the health score, together with the record that explains it. The
 * problem is expanded once into members with their recency, the separate assessments read that
 * list, and their factors are multiplied onto the base penalty. Floor, cap and rounding follow in
 * that order.
 */
#include "health/ProblemImpact.h"

#include "health/ConfidenceFactor.h"
#include "health/ConsequenceFactor.h"
#include "health/CurrentState.h"
#include "health/EvidenceStrength.h"
#include "health/ObservedImpact.h"
#include "health/OperationalImpact.h"
#include "health/ProblemMembers.h"
#include "health/ProblemRecency.h"
#include "health/Recurrence.h"
#include "health/SeverityPenalties.h"
#include "text/Rounding.h"

#include <algorithm>

namespace telvora::health {

namespace {

// A confirmed, current critical or high problem keeps a minimum weight, however its other
// factors discount it.
double penaltyFloor(const model::Problem& problem, const Assessment& currentState,
                    const Assessment& recurrence) {
    // "active" comes from member status alone, so the floor can hold even where the recency factor
    // is low.
    if (!isHighConfidence(problem.confidence) || currentState.level != "active") return 0;
    if (problem.severity == "critical") return 36;
    // Scales with recurrence: 5.9 when it is "high", 5.5 when "moderate" and 4.6 when "low".
    if (problem.severity == "high") return 5 * recurrence.factor;
    return 0;
}

} // namespace

model::HealthImpact assessProblemImpact(const model::Problem& problem, std::int64_t nowEpochMs) {
    // The members hold pointers into `problem`, so they are used only within this call.
    const std::vector<ProblemMember> members = problemMembers(problem, nowEpochMs);
    const double base = problemBasePenalty(problem.severity);
    const double confidence = confidenceFactor(problem.confidence);
    const Assessment observed = assessObservedImpact(problem, members);
    // Must precede the operational assessment, which takes the recurrence level as input.
    const Assessment recurrence = assessRecurrence(problem, members);
    const Assessment operational = assessOperationalImpact(members, recurrence);
    const Assessment currentState = assessCurrentState(members);
    const Assessment evidence = assessEvidenceStrength(problem, members);
    const double consequence = consequenceFactor(problem.affectedDiagnosisCount);
    const Assessment recency = assessProblemRecency(members);

    const double raw = base * confidence * observed.factor * operational.factor *
                       recurrence.factor * currentState.factor * evidence.factor * consequence *
                       recency.factor;
    // The floor replaces a smaller product and is not added to it: a raw 20 on a confirmed active
    // critical problem becomes 36, while a raw 40 stays.
    const double floored = std::max(raw, penaltyFloor(problem, currentState, recurrence));
    // Capping comes after the floor, so the severity's cap wins if the two conflict.
    const double limited = std::min(std::max(floored, 0.0), problemPenaltyCap(problem.severity));

    auto twoDecimals = [](double factor) { return text::roundHalfUp(factor, 2); };
    model::HealthImpact impact;
    // Rounded here, before the score sums it, so the total matches the penalties shown per
    // problem.
    impact.penalty = text::roundHalfUp(limited, 1);
    impact.basePenalty = base;
    impact.confidenceFactor = twoDecimals(confidence);
    impact.impactFactor = twoDecimals(observed.factor);
    impact.operationalImpact = operational.level;
    impact.operationalImpactFactor = twoDecimals(operational.factor);
    impact.recurrenceFactor = twoDecimals(recurrence.factor);
    impact.currentStateFactor = twoDecimals(currentState.factor);
    impact.evidenceFactor = twoDecimals(evidence.factor);
    impact.consequenceFactor = twoDecimals(consequence);
    impact.recencyFactor = twoDecimals(recency.factor);
    impact.observedImpact = observed.level;
    impact.recurrence = recurrence.level;
    impact.currentState = currentState.level;
    impact.evidenceStrength = evidence.level;
    impact.recency = recency.level;
    return impact;
}

} // namespace telvora::health

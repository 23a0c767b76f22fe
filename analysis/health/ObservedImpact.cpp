/*
 * Grades how far a problem shows beyond its root cause. It gathers the live related diagnoses,
 * counts those reporting a fault, and falls back to the problem's tags and severity when none
 * does.
 */
#include "health/ObservedImpact.h"

#include "health/CategorySpread.h"
#include "health/FindingStatus.h"
#include "health/OperationalImpactTags.h"

namespace telvora::health {

Assessment assessObservedImpact(const model::Problem& problem,
                                const std::vector<ProblemMember>& members) {
    std::vector<const model::Diagnosis*> liveRelated;
    int faulting = 0;
    // Index 0 is the root cause, as problemMembers orders them.
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (!members[i].live()) continue;
        liveRelated.push_back(members[i].diagnosis);
        if (reportsFault(*members[i].diagnosis)) ++faulting;
    }
    // Categories are counted over live diagnoses of any status, so two in different categories
    // suffice even when neither reports a fault.
    if (faulting >= 2 || distinctCategoryCount(liveRelated) >= 2) return {"veryHigh", 1.28};
    if (faulting >= 1 || hasOperationalImpactTag(problem.tags)) return {"high", 1.12};
    if (problem.severity == "critical") return {"moderate", 0.82};
    // A high problem with nothing observed weighs less than lower severities do here.
    if (problem.severity == "high") return {"low", 0.72};
    return {"low", 0.82};
}

} // namespace telvora::health

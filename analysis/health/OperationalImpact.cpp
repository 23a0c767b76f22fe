/*
 * Grades the disruption a problem causes. Live related findings that report a fault decide first;
 * without them the root cause's tags, recency and the problem's recurrence do. The caller must
 * therefore have assessed recurrence already.
 */
#include "health/OperationalImpact.h"

#include "health/CategorySpread.h"
#include "health/FindingStatus.h"
#include "health/OperationalImpactTags.h"

namespace telvora::health {

Assessment assessOperationalImpact(const std::vector<ProblemMember>& members,
                                   const Assessment& recurrence) {
    std::vector<const model::Diagnosis*> liveFaulting;
    int tagCount = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        const model::Diagnosis& diagnosis = *members[i].diagnosis;
        if (!members[i].live() || !reportsFault(diagnosis)) continue;
        liveFaulting.push_back(&diagnosis);
        // Repeats count once within a diagnosis but again across diagnoses: "crash" on two and
        // "hang" on one make 3, which is "severe".
        tagCount += operationalImpactTagCount(diagnosis);
    }
    if (liveFaulting.size() >= 3 || distinctCategoryCount(liveFaulting) >= 3 || tagCount >= 3)
        return {"severe", 1.2};
    if (!liveFaulting.empty()) return {"active", 1};

    // Needs a non-empty list; problemMembers always puts the root cause first.
    const ProblemMember& root = members.front();
    if (!hasOperationalImpactTag(*root.diagnosis)) return {"noneObserved", 0.55};
    // "aging" is live but not fresh here, while undated evidence gets the benefit of the doubt.
    const bool rootIsFresh = root.recency.level == "current" || root.recency.level == "recent" ||
                             root.recency.level == "unknown";
    const bool recurs = recurrence.level == "moderate" || recurrence.level == "high";
    if (rootIsFresh && recurs) return {"active", 1};
    return {"low", 0.82};
}

} // namespace telvora::health

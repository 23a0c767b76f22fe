/*
 * Grades a problem by how much evidence backs it, whatever that evidence says or how old it is.
 */
#include "health/EvidenceStrength.h"

#include <algorithm>

namespace telvora::health {

Assessment assessEvidenceStrength(const model::Problem& problem,
                                  const std::vector<ProblemMember>& members) {
    std::size_t items = 0;
    for (const auto& member : members)
        if (member.diagnosis->evidence) items += member.diagnosis->evidence->size();
    // The larger count, not the sum: 3 ids and 4 items give 4, which is "high".
    const std::size_t n = std::max(problem.evidenceIds.size(), items);
    if (n >= 5) return {"veryHigh", 1.08};
    if (n >= 2) return {"high", 1.03};
    if (n >= 1) return {"moderate", 0.97};
    return {"low", 0.86};
}

} // namespace telvora::health

/*
 * Flattens a problem into one list of diagnoses, each with its recency already assessed against
 * the same clock.
 */
#include "health/ProblemMembers.h"

#include "health/Recency.h"

namespace telvora::health {

bool ProblemMember::live() const {
    return isLive(recency);
}

std::vector<ProblemMember> problemMembers(const model::Problem& problem, std::int64_t nowEpochMs) {
    std::vector<ProblemMember> members;
    members.reserve(problem.relatedDiagnoses.size() + 1);
    // The root cause must stay at index 0: other assessments skip that index or read it with
    // front().
    members.push_back({&problem.rootCause, assessRecency(problem.rootCause, nowEpochMs)});
    for (const auto& related : problem.relatedDiagnoses)
        members.push_back({&related.diagnosis, assessRecency(related.diagnosis, nowEpochMs)});
    return members;
}

} // namespace telvora::health

/*
 * Grades a problem's members by status alone. Recency is not consulted, so a "problem" member with
 * old evidence still makes the state "active".
 */
#include "health/CurrentState.h"

#include <algorithm>
#include <string_view>

namespace telvora::health {

namespace {

bool anyMemberWithStatus(const std::vector<ProblemMember>& members, std::string_view status) {
    return std::any_of(members.begin(), members.end(), [status](const ProblemMember& member) {
        return member.diagnosis->status == status;
    });
}

} // namespace

Assessment assessCurrentState(const std::vector<ProblemMember>& members) {
    // One "problem" member outweighs every "attention" one, so it is tested first.
    if (anyMemberWithStatus(members, "problem")) return {"active", 1};
    if (anyMemberWithStatus(members, "attention")) return {"attention", 0.88};
    return {"historical", 0.7};
}

} // namespace telvora::health

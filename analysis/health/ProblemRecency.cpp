/*
 * Picks one recency to stand for the whole problem, with the root cause's preferred.
 */
#include "health/ProblemRecency.h"

namespace telvora::health {

Assessment assessProblemRecency(const std::vector<ProblemMember>& members) {
    const Assessment* best = nullptr;
    for (const auto& member : members) {
        if (member.recency.level == "unknown") continue;
        // Strictly greater, so the earlier member wins a tie.
        if (!best || member.recency.factor > best->factor) best = &member.recency;
    }
    // An empty list also ends here, before front() is called.
    if (!best) return {"unknown", 1};
    const Assessment& root = members.front().recency;
    if (root.level != "unknown") return root;
    return *best;
}

} // namespace telvora::health

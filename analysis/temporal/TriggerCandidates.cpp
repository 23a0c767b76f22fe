/*
 * Turns a list of recent changes into a short ranking of possible triggers for one problem. Each
 * change passes a filter on kind, then on a readable time, then on the window before the first
 * observation; what remains is scored through the functions of TriggerScores. Sorting comes before
 * the cut, so the weakest are the ones lost.
 */
#include "temporal/TriggerCandidates.h"

#include "temporal/TriggerScores.h"
#include "text/IsoDate.h"
#include "text/NumberText.h"
#include "text/Rounding.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace telvora::temporal {

namespace {

constexpr std::int64_t windowMs = 7LL * 24 * 3600000;
constexpr std::size_t keptCandidates = 3;

// The match is exact, including case: "WindowsUpdate" does not qualify, nor does "restart".
bool isQualifyingKind(std::string_view kind) {
    constexpr std::array<std::string_view, 4> kinds = {"windowsUpdate", "applicationInstalled",
                                                       "applicationRemoved", "driverOrDevice"};
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Empty texts fall back like absent ones; an event id of 0 is still an id.
std::string candidateId(const signals::RecentChange& change) {
    // The time is used as written, so one instant written with two different offsets gives two
    // ids.
    std::string id = change.kind + ":" + change.observedAt + ":";
    if (change.entity && !change.entity->empty())
        id += *change.entity;
    else if (change.eventId)
        id += text::numberText(*change.eventId);
    else
        id += "change";
    return id;
}

} // namespace

std::vector<model::TriggerCandidate>
triggerCandidates(const model::Problem& problem, std::int64_t firstObservedMs,
                  const std::vector<signals::RecentChange>& changes) {
    std::vector<model::TriggerCandidate> candidates;
    for (const auto& change : changes) {
        if (!isQualifyingKind(change.kind)) continue;
        const std::optional<std::int64_t> changedAt = text::parseIsoDateTime(change.observedAt);
        if (!changedAt) continue;
        const std::int64_t delta = firstObservedMs - *changedAt;
        // A negative delta means the change came after the problem appeared, so it cannot have
        // caused it.
        if (delta < 0 || delta > windowMs) continue;

        const double relevance = relevanceScore(change.kind, problem);
        model::TriggerCandidate candidate;
        candidate.id = candidateId(change);
        candidate.kind = change.kind;
        candidate.title =
            change.title && !change.title->empty() ? *change.title : "Recent system change";
        candidate.observedAt = change.observedAt;
        // Copied as it is: an empty entity stays present and empty here, although the id skips it.
        candidate.entity = change.entity;
        candidate.provider = change.provider;
        candidate.eventId = change.eventId;
        candidate.minutesBeforeProblem = text::roundHalfUp(static_cast<double>(delta) / 60000);
        candidate.confidence = triggerConfidence(proximityScore(delta), relevance);
        candidate.relevance = relevanceLevel(relevance);
        candidates.push_back(std::move(candidate));
    }
    // Stability decides who is kept when equal scores meet the limit of three: the earlier in the
    // list stays.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const model::TriggerCandidate& a, const model::TriggerCandidate& b) {
                         return a.confidence > b.confidence;
                     });
    if (candidates.size() > keptCandidates) candidates.resize(keptCandidates);
    return candidates;
}

} // namespace telvora::temporal

/*
 * Places a problem in time and names the recent change most likely to have set it off. The dated
 * evidence of all its diagnoses gives a first and a latest observation; triggerCandidates then
 * returns the changes before the first, best one leading, and that one supplies relationship,
 * confidence and explanation. Without a date, or without a candidate, the function returns early
 * and confidence and possibleTrigger keep their defaults.
 */
#include "temporal/ProblemTemporalContext.h"

#include "temporal/TriggerCandidates.h"
#include "temporal/TriggerDurationText.h"
#include "text/EvidenceTimes.h"
#include "text/IsoDate.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace telvora::temporal {

namespace {

constexpr const char* undatedExplanation =
    "The problem does not contain dated evidence, so Telvora cannot establish a reliable "
    "temporal relationship with recent changes.";
constexpr const char* noneFoundExplanation =
    "No recent Windows Update, application, or driver/device change occurred close enough "
    "before the first observed failure to qualify as a plausible temporal trigger.";

// Both ends are empty until a diagnosis with a dated piece of evidence is included. The caller
// tests `first` alone before it reads both, so they must be filled together.
struct ObservedSpan {
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> latest;
};

ObservedSpan observedSpan(const model::Problem& problem) {
    ObservedSpan span;
    const auto include = [&span](const model::Diagnosis& d) {
        if (const auto oldest = text::oldestEvidenceTime(d))
            span.first = span.first ? std::min(*span.first, *oldest) : *oldest;
        if (const auto newest = text::newestEvidenceTime(d))
            span.latest = span.latest ? std::max(*span.latest, *newest) : *newest;
    };
    include(problem.rootCause);
    for (const auto& related : problem.relatedDiagnoses)
        include(related.diagnosis);
    return span;
}

// Bounds are inclusive and the confidence arrives rounded, so a raw 84.5 has become 85 and counts
// as strong.
std::string relationshipFor(double confidence) {
    if (confidence >= 85) return "strongTemporalRelationship";
    if (confidence >= 65) return "possibleTrigger";
    return "weakTemporalRelationship";
}

} // namespace

model::TemporalCorrelation
correlateWithRecentChanges(const model::Problem& problem,
                           const std::vector<signals::RecentChange>& changes) {
    model::TemporalCorrelation out;
    const ObservedSpan span = observedSpan(problem);
    if (!span.first) {
        out.relationship = "unknown";
        out.explanation = undatedExplanation;
        return out;
    }
    out.firstObservedAt = text::formatIsoUtc(*span.first);
    out.latestObservedAt = text::formatIsoUtc(*span.latest);
    out.candidates = triggerCandidates(problem, *span.first, changes);
    if (out.candidates.empty()) {
        out.relationship = "noneFound";
        out.explanation = noneFoundExplanation;
        return out;
    }
    // Needs the emptiness check above. The reference points into out.candidates, so that list must
    // not change while it is in use.
    const model::TriggerCandidate& trigger = out.candidates.front();
    out.relationship = relationshipFor(trigger.confidence);
    out.confidence = trigger.confidence;
    out.possibleTrigger = trigger;
    // The two lower relationships share the milder wording; only the stored relationship tells
    // them apart.
    const char* verdict = out.relationship == "strongTemporalRelationship"
                              ? "This is a strong temporal relationship"
                              : "This is a possible temporal trigger";
    out.explanation =
        trigger.title + " occurred " + triggerDurationText(trigger.minutesBeforeProblem) +
        " before the first observed problem. " + verdict + ", not proof of causality.";
    return out;
}

} // namespace telvora::temporal

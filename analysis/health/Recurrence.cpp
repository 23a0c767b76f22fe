/*
 * Grades how strongly a problem repeats. A recurrence tag on the problem settles it; otherwise
 * live members are searched for one evidence item whose label suggests a count and whose value is
 * large enough.
 */
#include "health/Recurrence.h"

#include "health/RecurrenceTags.h"
#include "text/TextCase.h"

#include <cmath>

namespace telvora::health {

namespace {

// A substring match in any case, so "Crash Count" and "Failures" both qualify.
bool labelCounts(const std::string& label) {
    const std::string lowered = text::lowerForComparison(label);
    return lowered.find("count") != std::string::npos ||
           lowered.find("occurrence") != std::string::npos ||
           lowered.find("failure") != std::string::npos;
}

// Only a JSON number counts: the text "3" is not three occurrences.
bool isCountOfAtLeastThree(const std::optional<model::EvidenceValue>& value) {
    if (!value) return false;
    // get_if gives null for a value of another type, and the finite test rejects infinity.
    const double* number = std::get_if<double>(&*value);
    return number && std::isfinite(*number) && *number >= 3;
}

// Each item must reach three by itself: two items of 2 are not added up.
bool hasCountedEvidence(const model::Diagnosis& diagnosis) {
    if (!diagnosis.evidence) return false;
    for (const auto& item : *diagnosis.evidence)
        if (labelCounts(item.label) && isCountOfAtLeastThree(item.value)) return true;
    return false;
}

} // namespace

Assessment assessRecurrence(const model::Problem& problem,
                            const std::vector<ProblemMember>& members) {
    // The tag is tested first and holds even when no member is live.
    if (hasRecurrenceTag(problem.tags)) return {"high", 1.18};
    for (const auto& member : members)
        if (member.live() && hasCountedEvidence(*member.diagnosis)) return {"moderate", 1.1};
    return {"low", 0.92};
}

} // namespace telvora::health

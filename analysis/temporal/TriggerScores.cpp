/*
 * Rates a change as a trigger by two scores, closeness in time and fit with the problem, and
 * blends them into one confidence. The fit depends on the kind of change first and on the
 * problem's category second; tags matter only for Windows updates.
 */
#include "temporal/TriggerScores.h"

#include "text/Rounding.h"
#include "text/TextCase.h"

#include <algorithm>
#include <initializer_list>

namespace telvora::temporal {

namespace {

constexpr std::int64_t hourMs = 3600000;
constexpr std::int64_t dayMs = 24 * hourMs;

// Matches inside a tag and ignores case: "Windows-UPDATE-failure" counts, "upgrade" does not.
bool hasUpdateTag(const model::Problem& problem) {
    for (const auto& tag : problem.tags)
        if (text::lowerForComparison(tag).find("update") != std::string::npos) return true;
    return false;
}

} // namespace

double proximityScore(std::int64_t deltaMs) {
    if (deltaMs <= hourMs) return 92;
    if (deltaMs <= 6 * hourMs) return 84;
    if (deltaMs <= dayMs) return 74;
    if (deltaMs <= 3 * dayMs) return 62;
    return 48;
}

double relevanceScore(std::string_view changeKind, const model::Problem& problem) {
    // The category is lowered here, so the words it is compared with below must be lower case.
    const std::string category = text::trimmedLower(problem.category);
    const auto isOneOf = [&category](std::initializer_list<std::string_view> words) {
        return std::find(words.begin(), words.end(), category) != words.end();
    };
    if (changeKind == "driverOrDevice") {
        if (isOneOf({"hardware", "drivers"})) return 95;
        if (isOneOf({"applications", "performance"})) return 78;
        return 50;
    }
    if (changeKind == "windowsUpdate") {
        if (category == "windowsupdate" || hasUpdateTag(problem)) return 95;
        if (isOneOf({"applications", "drivers", "hardware"})) return 72;
        return 55;
    }
    // Reached by whatever kind is not named above, which includes both application kinds.
    if (isOneOf({"applications"})) return 92;
    if (isOneOf({"services", "performance"})) return 66;
    return 45;
}

std::string relevanceLevel(double relevance) {
    if (relevance >= 80) return "high";
    if (relevance >= 55) return "medium";
    return "low";
}

// Example: 84 and 92 give 60.48 + 25.76 = 86.24, so 86.
double triggerConfidence(double proximity, double relevance) {
    return text::roundHalfUp(std::min(95.0, proximity * 0.72 + relevance * 0.28));
}

} // namespace telvora::temporal

/*
 * Chooses a sentence by the outcome text and appends the signed score change. An outcome other
 * than "improved" or "regressed" gets the wording for no change.
 */
#include "comparison/ComparisonSummary.h"

#include "text/NumberText.h"

namespace telvora::comparison {

namespace {

std::string problemCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " problem" : " problems");
}

} // namespace

std::string comparisonSummary(const std::string& outcome, std::size_t resolvedProblems,
                              std::size_t addedProblems, double healthScoreDelta) {
    const std::string delta =
        " Health score changed by " + text::signedNumberText(healthScoreDelta) + ".";
    if (outcome == "improved") return problemCount(resolvedProblems) + " resolved." + delta;
    // New diagnoses or a lower score can cause this outcome alone, and the text then reads "0 new
    // problems".
    if (outcome == "regressed")
        return "The post-fix scan found " + std::to_string(addedProblems) + " new problem" +
               (addedProblems == 1 ? "" : "s") + "." + delta;
    return "No material diagnostic change was confirmed." + delta;
}

} // namespace telvora::comparison

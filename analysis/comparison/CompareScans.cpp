/*
 * Compares two analysis results by identity key instead of by id. Problems and diagnoses are each
 * split into resolved, remaining and added; the list sizes and the health score change then give
 * an improvement score from -100 to 100. The outcome follows that score's sign and the summary is
 * worded from the outcome, so the steps of compare depend on their order.
 */
#include "comparison/CompareScans.h"

#include "comparison/ComparisonSummary.h"
#include "comparison/IdentityKeys.h"
#include "text/Rounding.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace telvora::comparison {

namespace {

// Records that share a key are not merged: one earlier and two later records with the same key
// give two remaining and none added.
template <typename Record, typename KeyOf>
RecordChanges<Record> changesBetween(const std::vector<Record>& previous,
                                     const std::vector<Record>& current, KeyOf keyOf) {
    std::unordered_set<std::string> previousKeys;
    std::unordered_set<std::string> currentKeys;
    for (const auto& record : previous)
        previousKeys.insert(keyOf(record));
    for (const auto& record : current)
        currentKeys.insert(keyOf(record));

    RecordChanges<Record> changes;
    for (const auto& record : previous)
        if (!currentKeys.count(keyOf(record))) changes.resolved.push_back(record);
    for (const auto& record : current)
        (previousKeys.count(keyOf(record)) ? changes.remaining : changes.added).push_back(record);
    return changes;
}

std::string outcomeOf(double improvementScore) {
    if (improvementScore > 0) return "improved";
    if (improvementScore < 0) return "regressed";
    return "unchanged";
}

} // namespace

ScanComparison compare(const model::AnalysisResult& previous,
                       const model::AnalysisResult& current) {
    ScanComparison c;
    c.previousHealthScore = previous.healthScore;
    c.currentHealthScore = current.healthScore;
    c.healthScoreDelta = current.healthScore - previous.healthScore;
    c.problems = changesBetween(previous.problems, current.problems, problemKey);
    c.diagnoses = changesBetween(previous.diagnoses, current.diagnoses, diagnosisKey);

    const double delta = c.healthScoreDelta;
    // From 62 to 80 with one problem and two diagnoses resolved: 36 + 20 + 10 = 66.
    const double gain = std::max(0.0, delta) * 2 +
                        static_cast<double>(c.problems.resolved.size()) * 20 +
                        static_cast<double>(c.diagnoses.resolved.size()) * 5;
    // New findings weigh more than resolved ones, so trading one problem for another at an equal
    // score gives 20 - 25 = -5.
    const double loss = std::max(0.0, -delta) * 2 +
                        static_cast<double>(c.problems.added.size()) * 25 +
                        static_cast<double>(c.diagnoses.added.size()) * 7;
    // Rounding comes before the outcome is chosen: a raw -0.5 becomes 0 and counts as unchanged.
    c.improvementScore = std::min(100.0, std::max(-100.0, text::roundHalfUp(gain - loss)));
    c.outcome = outcomeOf(c.improvementScore);
    c.summary = comparisonSummary(c.outcome, c.problems.resolved.size(), c.problems.added.size(),
                                  c.healthScoreDelta);
    return c;
}

} // namespace telvora::comparison

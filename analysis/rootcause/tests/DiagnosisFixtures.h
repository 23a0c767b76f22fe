/*
 * Builds diagnoses for tests from an id and a few values. The base function fills most text fields
 * from the id, and the with functions take a diagnosis by value, replace one field and return it,
 * so calls can be nested to set several. Two diagnoses with different ids therefore differ in
 * title and cause until a test copies them.
 */
#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <utility>
#include <vector>

// Small diagnoses for the root cause tests: only what a case needs is set.
namespace telvora::rootcause::testing {

inline model::Diagnosis diagnosis(std::string id, std::string severity = "high",
                                  double confidence = 90) {
    model::Diagnosis d;
    d.id = std::move(id);
    // Reads d.id, since id has been moved from above.
    d.title = "Title of " + d.id;
    d.status = "problem";
    d.severity = std::move(severity);
    d.confidence = confidence;
    d.summary = "Summary of " + d.id + ".";
    d.probableCause = "Cause of " + d.id + ".";
    d.userImpact = "Impact of " + d.id + ".";
    d.recommendedAction = "Action for " + d.id + ".";
    d.estimatedFixTime = "5–10 minutes";
    return d;
}

inline model::Diagnosis withTags(model::Diagnosis d, std::vector<std::string> tags) {
    d.tags = std::move(tags);
    return d;
}

inline model::Diagnosis withCategory(model::Diagnosis d, std::string category) {
    d.category = std::move(category);
    return d;
}

inline model::Diagnosis withSignals(model::Diagnosis d, std::vector<std::string> signals) {
    d.relatedSignalIds = std::move(signals);
    return d;
}

// Fills the observation time and leaves the value empty.
inline model::EvidenceItem evidenceAt(std::string signalId, std::string observedAt) {
    return {std::move(signalId), "Observed", std::nullopt, std::move(observedAt)};
}

inline std::vector<std::string> idsOf(const std::vector<model::Diagnosis>& diagnoses) {
    std::vector<std::string> ids;
    for (const auto& d : diagnoses)
        ids.push_back(d.id);
    return ids;
}

} // namespace telvora::rootcause::testing

/*
 * Plain records for a diagnosis and its evidence. Optional members keep absent apart from empty: a
 * present but empty tags list is written as [], an absent one leaves out its key.
 */
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace telvora::model {

// Evidence values keep their JSON type: "3" and 3 are different facts.
using EvidenceValue = std::variant<std::string, double, bool>;

struct EvidenceItem {
    std::string signalId;
    std::string label;
    // Absent also when the JSON held null, an array or an object, which EvidenceValue cannot
    // carry.
    std::optional<EvidenceValue> value;
    std::optional<std::string> observedAt;
    bool operator==(const EvidenceItem&) const = default;
};

struct Diagnosis {
    std::string id;
    std::string title;
    std::string status;
    std::string severity;
    double confidence = 0;
    std::string summary;
    std::string probableCause;
    std::string userImpact;
    std::string recommendedAction;
    std::string estimatedFixTime;
    std::optional<std::string> remediationId;
    // Not optional: with no entries it is still written, as [].
    std::vector<std::string> relatedSignalIds;
    std::optional<std::string> category;
    std::optional<std::vector<std::string>> tags;
    std::optional<std::vector<EvidenceItem>> evidence;
    std::optional<std::vector<std::string>> suppressesDiagnosisIds;
    std::optional<std::vector<std::string>> mergedDiagnosisIds;
    std::optional<std::string> evidenceMergeReason;
    bool operator==(const Diagnosis&) const = default;
};

} // namespace telvora::model

/*
 * Plain value records for a remediation and for the plan that ties one to diagnoses and problems
 * by id, with equality taken over every member in order.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace telvora::model {

struct RemediationDefinition {
    std::string id;
    std::string title;
    std::string description;
    std::string category;
    std::string availability; // "available" | "planned" | "manual_only" | "unsupported"
    std::string risk;
    std::string estimatedDuration;
    bool rebootRequired = false;
    bool requiresAdministrator = false;
    bool supportsDryRun = false;
    std::vector<std::string> changes;
    std::vector<std::string> validationSteps;
    bool operator==(const RemediationDefinition&) const = default;
};

struct RemediationPlan {
    std::string id;
    std::string remediationId;
    // Absent and default-filled definitions differ: a plan without one never equals a plan holding
    // an empty one, and remediationId stands apart from it.
    std::optional<RemediationDefinition> definition;
    std::string availability;
    std::vector<std::string> diagnosisIds;
    std::vector<std::string> problemIds;
    std::optional<std::string> reasonUnavailable;
    bool operator==(const RemediationPlan&) const = default;
};

} // namespace telvora::model

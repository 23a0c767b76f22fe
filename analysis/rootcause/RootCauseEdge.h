#pragma once

#include <string>
#include <vector>

namespace telvora::rootcause {

// A relationship between two diagnoses: the source explains the target.
struct RootCauseEdge {
    std::string id;
    std::string sourceDiagnosisId;
    std::string targetDiagnosisId;
    std::string relationship;
    double confidence = 0;
    std::string ruleId;
    double rulePriority = 0;
    std::string explanation;
    std::vector<std::string> evidenceIds;
    bool operator==(const RootCauseEdge&) const = default;
};

} // namespace telvora::rootcause

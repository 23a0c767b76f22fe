#pragma once

#include "model/Diagnosis.h"
#include "rootcause/evidence/EvidenceMergeRule.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telvora::rootcause {

struct EvidenceMergeMatch {
    std::size_t leftIndex = 0;
    std::size_t rightIndex = 0;
    std::string ruleId;
    double priority = 0;
    double confidence = 0;
    std::string reason;
};

struct EvidenceMergeGroup {
    std::string representativeDiagnosisId;
    std::vector<std::string> mergedDiagnosisIds;
    std::vector<std::string> ruleIds;
    std::string reason;
    double confidence = 0;
    bool operator==(const EvidenceMergeGroup&) const = default;
};

struct EvidenceMergeRuleError {
    std::string ruleId;
    std::string leftDiagnosisId;
    std::string rightDiagnosisId;
    std::string message;
    bool operator==(const EvidenceMergeRuleError&) const = default;
};

struct EvidenceMergeResult {
    std::vector<model::Diagnosis> diagnoses;
    std::vector<EvidenceMergeGroup> groups;
    std::size_t originalDiagnosisCount = 0;
    std::size_t mergedDiagnosisCount = 0;
    std::size_t evaluatedPairCount = 0;
    std::size_t matchedPairCount = 0;
    std::vector<EvidenceMergeRuleError> ruleErrors;
};

// Groups the diagnoses that the rules declare to describe one condition and merges each group
// into its most authoritative member. Throws AnalysisError on repeated diagnosis or rule ids;
// a rule that fails on a pair is recorded and the run goes on.
EvidenceMergeResult mergeDiagnosisEvidence(std::vector<model::Diagnosis> diagnoses,
                                           const std::vector<EvidenceMergeRule>& rules,
                                           const EvidenceMergeContext& context);

} // namespace telvora::rootcause

/*
 * Defines the form of an evidence merge rule: a named, prioritised function that looks at two
 * diagnoses and returns a confidence and reason, or nothing when they do not belong together.
 */
#pragma once

#include "model/Diagnosis.h"

#include <functional>
#include <optional>
#include <string>

namespace telvora::rootcause {

struct EvidenceMergeContext {
    std::string scanId;
    std::string computerName;
};

struct EvidenceMergeRuleMatch {
    // Must be finite and from 0 to 100; mergeDiagnosisEvidence records anything else as a rule
    // error.
    double confidence = 0;
    std::string reason;
};

// Declares that two diagnoses describe the same condition.
struct EvidenceMergeRule {
    std::string id;
    std::string name;
    std::string description;
    // Outranks confidence when several rules match one pair.
    double priority = 0;
    std::function<std::optional<EvidenceMergeRuleMatch>(
        const model::Diagnosis& left, const model::Diagnosis& right, const EvidenceMergeContext&)>
        match;
};

} // namespace telvora::rootcause

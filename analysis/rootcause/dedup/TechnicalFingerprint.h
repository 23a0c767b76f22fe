#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <vector>

namespace telvora::rootcause {

// What makes two diagnoses the same technical finding, whatever their ids: category and
// remediation (trimmed, lower-cased), title and probable cause (normalized text), and the
// related signals (trimmed, blanks dropped, distinct, code-unit order).
struct TechnicalFingerprint {
    std::string category;
    std::string remediationId;
    std::string title;
    std::string probableCause;
    std::vector<std::string> signalIds;
};

TechnicalFingerprint technicalFingerprint(const model::Diagnosis& diagnosis);

// Equal fingerprints; two diagnoses without related signals never are.
bool sameTechnicalFingerprint(const TechnicalFingerprint& a, const TechnicalFingerprint& b);

} // namespace telvora::rootcause

#pragma once

#include "model/Diagnosis.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::rootcause {

// What makes two diagnoses the same technical finding, whatever their ids: category and
// remediation (trimmed, lower-cased), title and probable cause (normalized text), and the
// related signals (trimmed, blanks dropped, compared as a set). Borrows the diagnosis, which
// must outlive it.
class TechnicalFingerprint {
public:
    explicit TechnicalFingerprint(const model::Diagnosis& diagnosis);

    // Equal fingerprints; two diagnoses without related signals never are.
    bool sameAs(const TechnicalFingerprint& other) const;

private:
    const std::string& normalizedTitle() const;
    const std::string& normalizedProbableCause() const;

    const model::Diagnosis* diagnosis_;
    std::string category_;
    std::string remediationId_;
    std::vector<std::string_view> signalIds_; // sorted, distinct
    // Normalizing is the costly part and few pairs get that far, so it waits for the first
    // comparison that needs it.
    mutable std::optional<std::string> title_;
    mutable std::optional<std::string> probableCause_;
};

} // namespace telvora::rootcause

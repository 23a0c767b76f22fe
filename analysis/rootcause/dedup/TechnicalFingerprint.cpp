/*
 * Reduces a diagnosis to comparable parts, preparing the short ones on construction and caching
 * the two normalized texts on first use. Comparison requires all parts to agree and stops at the
 * first that differs.
 */
#include "rootcause/dedup/TechnicalFingerprint.h"

#include "text/NormalizedText.h"
#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

TechnicalFingerprint::TechnicalFingerprint(const model::Diagnosis& diagnosis)
    : diagnosis_(&diagnosis), category_(text::trimmedLower(diagnosis.category.value_or(""))),
      remediationId_(text::trimmedLower(diagnosis.remediationId.value_or(""))) {
    signalIds_.reserve(diagnosis.relatedSignalIds.size());
    for (const auto& id : diagnosis.relatedSignalIds) {
        const std::string_view trimmed = text::trimText(id);
        // The stored view points into the diagnosis's own string, so no text is copied.
        if (!trimmed.empty()) signalIds_.push_back(trimmed);
    }
    // Sorting puts repeats side by side for unique and makes plain vector equality a set
    // comparison: b, a, b equals a, b.
    std::sort(signalIds_.begin(), signalIds_.end());
    signalIds_.erase(std::unique(signalIds_.begin(), signalIds_.end()), signalIds_.end());
}

const std::string& TechnicalFingerprint::normalizedTitle() const {
    if (!title_) title_ = text::normalizedText(diagnosis_->title);
    return *title_;
}

const std::string& TechnicalFingerprint::normalizedProbableCause() const {
    if (!probableCause_) probableCause_ = text::normalizedText(diagnosis_->probableCause);
    return *probableCause_;
}

bool TechnicalFingerprint::sameAs(const TechnicalFingerprint& other) const {
    // The title and cause come last so that a mismatch in the ready parts avoids normalizing them.
    return !signalIds_.empty() && signalIds_ == other.signalIds_ && category_ == other.category_ &&
           remediationId_ == other.remediationId_ && normalizedTitle() == other.normalizedTitle() &&
           normalizedProbableCause() == other.normalizedProbableCause();
}

} // namespace telvora::rootcause

#include "rootcause/dedup/TechnicalFingerprint.h"

#include "text/Collation.h"
#include "text/DistinctValues.h"
#include "text/NormalizedText.h"
#include "text/TextCase.h"

namespace telvora::rootcause {

TechnicalFingerprint technicalFingerprint(const model::Diagnosis& diagnosis) {
    TechnicalFingerprint fingerprint;
    fingerprint.category = text::trimmedLower(diagnosis.category.value_or(""));
    fingerprint.remediationId = text::trimmedLower(diagnosis.remediationId.value_or(""));
    fingerprint.title = text::normalizedText(diagnosis.title);
    fingerprint.probableCause = text::normalizedText(diagnosis.probableCause);
    std::vector<std::string> signals;
    for (const auto& id : diagnosis.relatedSignalIds) {
        const std::string_view trimmed = text::trimText(id);
        if (!trimmed.empty()) signals.emplace_back(trimmed);
    }
    fingerprint.signalIds = text::distinctValues(signals);
    text::sortCodeUnits(fingerprint.signalIds);
    return fingerprint;
}

bool sameTechnicalFingerprint(const TechnicalFingerprint& a, const TechnicalFingerprint& b) {
    return !a.signalIds.empty() && a.signalIds == b.signalIds && a.category == b.category &&
           a.remediationId == b.remediationId && a.title == b.title &&
           a.probableCause == b.probableCause;
}

} // namespace telvora::rootcause

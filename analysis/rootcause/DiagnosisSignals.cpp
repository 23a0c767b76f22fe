/*
 * Collects the signal ids behind a diagnosis; the returning form delegates to the appending one,
 * so both give the same order.
 */
#include "rootcause/DiagnosisSignals.h"

namespace telvora::rootcause {

void appendDiagnosisSignalIds(std::vector<std::string>& out, const model::Diagnosis& diagnosis) {
    out.insert(out.end(), diagnosis.relatedSignalIds.begin(), diagnosis.relatedSignalIds.end());
    // Evidence is optional, and its absence adds nothing.
    if (diagnosis.evidence)
        for (const auto& item : *diagnosis.evidence)
            out.push_back(item.signalId);
}

std::vector<std::string> diagnosisSignalIds(const model::Diagnosis& diagnosis) {
    std::vector<std::string> out;
    appendDiagnosisSignalIds(out, diagnosis);
    return out;
}

} // namespace telvora::rootcause

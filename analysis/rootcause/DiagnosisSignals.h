#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <vector>

namespace telvora::rootcause {

// The signal ids a diagnosis rests on: its relatedSignalIds, then the signalId of each
// evidence item, repeats kept.
std::vector<std::string> diagnosisSignalIds(const model::Diagnosis& diagnosis);

// Appends them to `out`.
void appendDiagnosisSignalIds(std::vector<std::string>& out, const model::Diagnosis& diagnosis);

} // namespace telvora::rootcause

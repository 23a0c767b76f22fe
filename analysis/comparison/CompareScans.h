#pragma once

#include "comparison/ScanComparison.h"
#include "model/AnalysisResult.h"

namespace telvora::comparison {

// What changed from an earlier analysis of a computer to a later one. The caller decides
// whether the two are comparable (same computer, both usable).
ScanComparison compare(const model::AnalysisResult& previous, const model::AnalysisResult& current);

} // namespace telvora::comparison

#pragma once

#include "model/AnalysisResult.h"

#include <ostream>
#include <string_view>

namespace telvora::cli {

// `telvora scan` exits with this when the scan ran but gave no usable data.
inline constexpr int exitScanWithoutUsableData = 3;

// A scan in which collectors were expected and none completed has no usable data: no health
// score, no band, no report. The views set such scans aside by the same test.
bool hasUsableData(const model::AnalysisResult& result);

// The terminal explanation of one analysis: health score and band, the root-cause problems with
// cause, impact and recommended action, other findings and the collection limitations, in
// English or French ("fr"; anything else is English). Without usable data: that the score is
// unavailable and the limitations that say why.
void writeScanExplanation(const model::AnalysisResult& result, bool simulated,
                          std::string_view language, std::ostream& out);

} // namespace telvora::cli

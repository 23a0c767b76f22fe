#pragma once

#include "model/AnalysisResult.h"

#include <ostream>
#include <string_view>

namespace telvora::cli {

// The terminal explanation of one analysis: health score and band, the root-cause problems with
// cause, impact and recommended action, other findings and the collection limitations, in
// English or French ("fr"; anything else is English).
void writeScanExplanation(const model::AnalysisResult& result, bool simulated,
                          std::string_view language, std::ostream& out);

} // namespace telvora::cli

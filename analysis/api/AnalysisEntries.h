#pragma once

#include "model/AnalysisResult.h"
#include "pipeline/AnalysisClock.h"

#include <string_view>

namespace telvora::api {

// The scan entry after the scan job: parse and validate the payload text, project its signals,
// summarise its runtime and analyse with the enabled modules of a new default registry. The
// payload's target wins over the one resolved from the typed name.
model::AnalysisResult analyzeScanPayload(std::string_view payloadText, std::string_view typedTarget,
                                         const pipeline::AnalysisClock& clock);

// Analyse again with one signal replaced (deep analyses): every signal with the new signal's id
// is dropped and the new one appended; finishedAt is now, durationMs now - startedAt (at least
// 0, and 0 when startedAt is not a date); the new result carries no runtime.
model::AnalysisResult analyzeAgainWithSignal(const model::AnalysisResult& current,
                                             model::Signal newSignal,
                                             const pipeline::AnalysisClock& clock);

} // namespace telvora::api

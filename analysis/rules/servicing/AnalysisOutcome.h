#pragma once

#include "signals/DismResultReader.h"
#include "signals/SfcResultReader.h"

namespace telvora::rules {

// The outcome of a structured DISM or SFC result. Tested in this order: healthy, timed out,
// failed, then corruption (non-repairable before repairable); the first that holds decides.
enum class AnalysisOutcome { healthy, timedOut, failed, nonRepairable, repairable, violated, none };

AnalysisOutcome dismOutcome(const signals::DismResultSignal& result);
AnalysisOutcome sfcOutcome(const signals::SfcResultSignal& result);

} // namespace telvora::rules

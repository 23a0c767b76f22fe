#pragma once

#include "report/RemediationSession.h"

#include <string>

namespace telvora::report {

// "{label}: {before} → {after}" for a changed metric; French names the component store and
// system drive metrics and the component store states in French. Unescaped.
std::string metricChangeText(const MetricComparison& metric, bool french);

} // namespace telvora::report

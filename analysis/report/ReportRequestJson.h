#pragma once

#include "report/ReportInput.h"
#include "json/JsonValue.h"

namespace telvora::report {

// A report request: {"scan", "comparison" (object, null or absent), "locale", "generatedAt",
// "remediationSessions" (array or absent)}. Throws std::invalid_argument with the reader's
// message when the scan is not an object or the generation time is missing.
ReportInput reportInputFromJson(const json::Value& request);

RemediationSession remediationSessionFromJson(const json::Value& v);
comparison::ScanComparison scanComparisonFromJson(const json::Value& v);

} // namespace telvora::report

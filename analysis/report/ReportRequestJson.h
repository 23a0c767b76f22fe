#pragma once

#include "report/ReportInput.h"
#include "json/JsonValue.h"

namespace telvora::report {

// A report request: {"scan", "comparison" (object, null or absent), "locale", "generatedAt",
// "remediationSessions" (array or absent), "simulated" (true; absent or anything else is
// false)}. Throws std::invalid_argument with the reader's message when the scan is not an
// object or the generation time is missing. The request is taken by value: the signals' raw
// data, most of a scan's bytes and never shown, is dropped before the records are read.
ReportInput reportInputFromJson(json::Value request);

RemediationSession remediationSessionFromJson(const json::Value& v);
comparison::ScanComparison scanComparisonFromJson(const json::Value& v);

} // namespace telvora::report

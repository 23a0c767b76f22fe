#pragma once

#include "comparison/ScanComparison.h"
#include "json/JsonValue.h"

namespace telvora::comparison {

// Members in the record's order; problems and diagnoses as the analysis result writes them.
json::Value toJson(const ScanComparison& comparison);

} // namespace telvora::comparison

#pragma once

#include "comparison/ScanComparison.h"

#include <cstddef>
#include <optional>
#include <string>

namespace telvora::report {

// The summary sentence(s) under the executive heading, unescaped.
std::string executiveSummaryText(std::size_t problemCount, std::size_t ungroupedCount,
                                 const std::optional<comparison::ScanComparison>& comparison,
                                 bool french);

} // namespace telvora::report

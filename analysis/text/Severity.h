#pragma once

#include <string_view>

namespace telvora::text {

// "critical" 5, "high" 4, "medium" 3, "low" 2, "none" 1, anything else 0.
int severityRank(std::string_view severity);

} // namespace telvora::text

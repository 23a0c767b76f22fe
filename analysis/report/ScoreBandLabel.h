#pragma once

#include <string_view>

namespace telvora::report {

// "Healthy" / "Sain" ... for a health score.
std::string_view scoreBandLabel(double score, bool french);

} // namespace telvora::report

#pragma once

#include <string_view>

namespace telvora::health {

// Penalty constants per severity; any value outside the five weighs nothing.
double problemBasePenalty(std::string_view severity);
double independentFindingBasePenalty(std::string_view severity);
double problemPenaltyCap(std::string_view severity);

} // namespace telvora::health

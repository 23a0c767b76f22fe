#pragma once

#include "model/Problem.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvora::narratives {

// One sentence per limitation of the problem's explanation, by position: the first limitation
// of a problem without related diagnoses says no consequence was linked; every other says
// weaker causal relationships exist.
std::vector<std::string> localizedLimitations(const model::Problem& problem,
                                              std::string_view language);

} // namespace telvora::narratives

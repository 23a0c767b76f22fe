#pragma once

#include <cstddef>
#include <string>

namespace telvora::comparison {

// The one-sentence summary of a comparison with this outcome.
std::string comparisonSummary(const std::string& outcome, std::size_t resolvedProblems,
                              std::size_t addedProblems, double healthScoreDelta);

} // namespace telvora::comparison

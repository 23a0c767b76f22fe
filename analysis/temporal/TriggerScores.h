#pragma once

#include "model/Problem.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace telvora::temporal {

// How close a change came before the first observation: 92 within an hour, 84 within six,
// 74 within a day, 62 within three days, else 48. `deltaMs` is never negative here.
double proximityScore(std::int64_t deltaMs);

// How plausible a change of this kind is as the trigger of this problem, by the problem's
// category and tags.
double relevanceScore(std::string_view changeKind, const model::Problem& problem);

// "high", "medium" or "low".
std::string relevanceLevel(double relevance);

// min(95, proximity x 0.72 + relevance x 0.28), rounded.
double triggerConfidence(double proximity, double relevance);

} // namespace telvora::temporal

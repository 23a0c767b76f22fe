#pragma once

#include "model/Problem.h"

#include <cstdint>

namespace telvora::health {

// The health impact of one problem: its severity's base penalty scaled by the nine factors,
// raised to the critical or high floor, capped by severity and rounded to one decimal. The
// record's factors are rounded to two decimals; the penalty uses them unrounded.
model::HealthImpact assessProblemImpact(const model::Problem& problem, std::int64_t nowEpochMs);

} // namespace telvora::health

#pragma once

#include "health/Assessment.h"
#include "model/Diagnosis.h"

#include <cstdint>

namespace telvora::health {

// Recency class of an age in days: "current" (at most 1), "recent" (7), "aging" (30),
// else "historical".
Assessment recencyForAge(double ageDays);

// Recency of a diagnosis's newest evidence date against the analysis clock; "unknown" (factor
// 1) when it has none.
Assessment assessRecency(const model::Diagnosis& diagnosis, std::int64_t nowEpochMs);

// Anything but "historical" is live, "unknown" included.
bool isLive(const Assessment& recency);

} // namespace telvora::health

#pragma once

#include "model/Diagnosis.h"

#include <cstdint>

namespace telvora::health {

// What an ungrouped diagnosis costs the score: a light base penalty by severity scaled by its
// confidence, status, whether a remediation exists, operational impact and recency, with a
// floor of 3 for a confirmed critical fault. Neither rounded nor capped.
double independentFindingPenalty(const model::Diagnosis& diagnosis, std::int64_t nowEpochMs);

} // namespace telvora::health

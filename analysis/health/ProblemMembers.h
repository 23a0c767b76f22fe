#pragma once

#include "health/Assessment.h"
#include "model/Problem.h"

#include <cstdint>
#include <vector>

namespace telvora::health {

// A diagnosis of a problem with its recency, assessed once.
struct ProblemMember {
    const model::Diagnosis* diagnosis = nullptr;
    Assessment recency;
    bool live() const;
};

// The root cause first, then the related diagnoses in their order. The members point into
// `problem`, which must outlive them.
std::vector<ProblemMember> problemMembers(const model::Problem& problem, std::int64_t nowEpochMs);

} // namespace telvora::health

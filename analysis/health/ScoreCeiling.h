#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace telvora::health {

// The finding that keeps a score out of the healthy bands however lightly the penalties weigh it.
struct ScoreCeiling {
    double ceiling = 100;
    const model::Diagnosis* heldBy = nullptr; // points into the problems or diagnoses given
};

// Among the problems' members and the ungrouped diagnoses, the first live finding (not
// "historical"; "unknown" is live) of confidence at least 80: a critical one caps the score at
// 74, else a high one at 89. None when no finding qualifies.
std::optional<ScoreCeiling>
findScoreCeiling(const std::vector<model::Problem>& problems,
                 const std::vector<model::Diagnosis>& ungroupedDiagnoses, std::int64_t nowEpochMs);

// The finding a stored score was held at, read back from the result: the ceiling found at the
// scan's end (the analysis clock of a fresh scan) when the score sits exactly on it. Results
// stored before the ceiling existed keep their higher score and name no finding.
const model::Diagnosis*
findingHoldingScore(double healthScore, std::string_view finishedAt,
                    const std::vector<model::Problem>& problems,
                    const std::vector<model::Diagnosis>& ungroupedDiagnoses);

} // namespace telvora::health

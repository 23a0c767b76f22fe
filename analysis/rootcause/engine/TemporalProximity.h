#pragma once

#include "model/Diagnosis.h"

#include <cstdint>
#include <optional>

namespace telvora::rootcause {

// The latest evidence date of a diagnosis's evidence items, if any has one.
std::optional<std::int64_t> newestEvidenceTime(const model::Diagnosis& diagnosis);

// How far apart the observations of a relationship's two ends are: 1 within 7 days (or when
// neither end has a date), 0.82 within 30 days, else 0.6. A missing end is taken at
// `referenceMs`.
double temporalProximityFactor(std::optional<std::int64_t> sourceNewest,
                               std::optional<std::int64_t> targetNewest, std::int64_t referenceMs);

} // namespace telvora::rootcause

#pragma once

#include "model/Diagnosis.h"

#include <cstdint>
#include <optional>

namespace telvora::text {

// The latest and earliest evidence dates among a diagnosis's evidence items; nothing when no
// item has an `observedAt` that is a non-blank text parsing as an ISO 8601 date-time.
std::optional<std::int64_t> newestEvidenceTime(const model::Diagnosis& diagnosis);
std::optional<std::int64_t> oldestEvidenceTime(const model::Diagnosis& diagnosis);

} // namespace telvora::text

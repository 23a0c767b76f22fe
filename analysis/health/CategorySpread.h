#pragma once

#include "model/Diagnosis.h"

#include <cstddef>
#include <vector>

namespace telvora::health {

// How many different non-empty categories the diagnoses span, compared as written.
std::size_t distinctCategoryCount(const std::vector<const model::Diagnosis*>& diagnoses);

} // namespace telvora::health

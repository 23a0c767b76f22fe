#pragma once

#include "model/Diagnosis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telvora::rootcause {

// The representative of a merge group with the evidence of every member pooled into it.
// `members` are in input order; `representative` is a position in that list.
model::Diagnosis mergedDiagnosis(const std::vector<const model::Diagnosis*>& members,
                                 std::size_t representative, const std::string& reason);

} // namespace telvora::rootcause

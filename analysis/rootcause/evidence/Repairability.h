#pragma once

#include "model/Diagnosis.h"

namespace telvora::rootcause {

enum class Repairability { unknown, repairable, nonRepairable };

// From the id ("nonrepairable" or "repairable" in it, any letter case) or the exact tags
// "non-repairable" / "repairable"; non-repairable is tested first since "repairable" is part of it.
Repairability repairabilityOf(const model::Diagnosis& diagnosis);

// Two known, different values.
bool repairabilityConflicts(Repairability a, Repairability b);

} // namespace telvora::rootcause

#pragma once

#include "rootcause/evidence/EvidenceMergeRule.h"

#include <vector>

namespace telvora::rootcause {

// The evidence merge rules of the system, in their order.
std::vector<EvidenceMergeRule> evidenceMergeRules();

} // namespace telvora::rootcause

#pragma once

#include "model/Diagnosis.h"
#include "rootcause/RootCauseRule.h"

namespace telvora::rootcause {

// A rule's category and tag filters on one end of a pair; absent or empty lists pass, and
// values compare trimmed and lower-cased.
bool passesSourceFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis);
bool passesTargetFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis);

} // namespace telvora::rootcause

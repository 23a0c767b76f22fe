#pragma once

#include "model/Diagnosis.h"
#include "rootcause/RootCauseRule.h"

#include <string>

namespace telvora::rootcause::rules {

// A match of module windows: the confidence within 0..100, the evidence of both ends.
RelationshipMatch ruleMatch(std::string relationship, double confidence, std::string explanation,
                            const model::Diagnosis& source, const model::Diagnosis& target);

} // namespace telvora::rootcause::rules

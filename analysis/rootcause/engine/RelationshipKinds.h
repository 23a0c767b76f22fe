#pragma once

#include "rootcause/engine/RootCauseOptions.h"

#include <string_view>

namespace telvora::rootcause {

// "causes", "blocks", "manifests_as" and "contributes_to": the kinds that explain a finding.
bool isCausalRelationship(std::string_view relationship);

// The scoring weight of a relationship kind; "duplicate_of" and unknown kinds weigh 0.
double relationshipWeight(std::string_view relationship, const ScoringWeights& weights);

// "critical" 1, "high" 0.8, "medium" 0.5, "low" 0.25, anything else 0.
double severityWeight(std::string_view severity);

} // namespace telvora::rootcause

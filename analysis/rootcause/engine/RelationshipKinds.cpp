/*
 * Classifies and weighs relationship and severity names by exact, case-sensitive comparison, so an
 * unknown name is simply not causal or weighs 0 and raises no error.
 */
#include "rootcause/engine/RelationshipKinds.h"

namespace telvora::rootcause {

bool isCausalRelationship(std::string_view relationship) {
    return relationship == "causes" || relationship == "blocks" || relationship == "manifests_as" ||
           relationship == "contributes_to";
}

double relationshipWeight(std::string_view relationship, const ScoringWeights& weights) {
    if (relationship == "causes") return weights.directCause;
    if (relationship == "blocks") return weights.blocks;
    if (relationship == "manifests_as") return weights.manifestsAs;
    if (relationship == "contributes_to") return weights.contributesTo;
    // Correlation can carry a weight although isCausalRelationship rejects it, so a positive
    // weight does not mean that a relationship is causal.
    if (relationship == "correlated_with") return weights.correlatedWith;
    return 0;
}

double severityWeight(std::string_view severity) {
    if (severity == "critical") return 1;
    if (severity == "high") return 0.8;
    if (severity == "medium") return 0.5;
    if (severity == "low") return 0.25;
    return 0;
}

} // namespace telvora::rootcause

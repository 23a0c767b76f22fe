/*
 * Merges the caller's overrides into the default options and rejects values the engine can't work
 * with. Overrides are applied first and the checks run on the merged result, so defaults and given
 * values pass the same tests. The first failed check throws an AnalysisError, and no partly valid
 * options are returned.
 */
#include "rootcause/engine/RootCauseOptions.h"

#include "pipeline/AnalysisError.h"

#include <cmath>
#include <string>

namespace telvora::rootcause {

namespace {

// An absent override keeps the default, while a given zero or false does replace it.
template <typename T> void override(T& value, const std::optional<T>& given) {
    if (given) value = *given;
}

// Zero passes and switches a weight off; negative values, infinities and NaN throw.
void requireWeight(const char* name, double value) {
    if (!std::isfinite(value) || value < 0)
        throw pipeline::AnalysisError(std::string("Root Cause Engine weight ") + name +
                                      " must be a finite positive number.");
}

} // namespace

RootCauseOptions resolveRootCauseOptions(const RootCauseOptionOverrides& given) {
    RootCauseOptions options;
    override(options.minimumEdgeConfidence, given.minimumEdgeConfidence);
    override(options.minimumRootScore, given.minimumRootScore);
    override(options.maximumTraversalDepth, given.maximumTraversalDepth);
    override(options.includeCorrelatedDiagnoses, given.includeCorrelatedDiagnoses);
    override(options.includeHealthyDiagnoses, given.includeHealthyDiagnoses);
    ScoringWeights& w = options.scoringWeights;
    const ScoringWeightOverrides& g = given.scoringWeights;
    override(w.directCause, g.directCause);
    override(w.blocks, g.blocks);
    override(w.manifestsAs, g.manifestsAs);
    override(w.contributesTo, g.contributesTo);
    override(w.correlatedWith, g.correlatedWith);
    override(w.severity, g.severity);
    override(w.confidence, g.confidence);
    override(w.evidence, g.evidence);
    override(w.specificity, g.specificity);
    override(w.incomingCausePenalty, g.incomingCausePenalty);
    override(w.duplicatePenalty, g.duplicatePenalty);

    const double edge = options.minimumEdgeConfidence;
    // The finiteness test is needed for NaN, which is neither below 0 nor above 100 and would pass
    // the range checks. Both bounds are allowed.
    if (!std::isfinite(edge) || edge < 0 || edge > 100)
        throw pipeline::AnalysisError("minimumEdgeConfidence must be between 0 and 100.");
    // No range applies here, so a negative minimum is accepted.
    if (!std::isfinite(options.minimumRootScore))
        throw pipeline::AnalysisError("minimumRootScore must be a finite number.");
    const double depth = options.maximumTraversalDepth;
    // The depth is held as a double, so whole numbers are checked by hand: 2.5 has a floor of 2
    // and is rejected, 1 passes. Infinity equals its own floor and is caught only by the first
    // test.
    if (!std::isfinite(depth) || std::floor(depth) != depth || depth < 1)
        throw pipeline::AnalysisError(
            "maximumTraversalDepth must be an integer greater than or equal to 1.");
    requireWeight("directCause", w.directCause);
    requireWeight("blocks", w.blocks);
    requireWeight("manifestsAs", w.manifestsAs);
    requireWeight("contributesTo", w.contributesTo);
    requireWeight("correlatedWith", w.correlatedWith);
    requireWeight("severity", w.severity);
    requireWeight("confidence", w.confidence);
    requireWeight("evidence", w.evidence);
    requireWeight("specificity", w.specificity);
    requireWeight("incomingCausePenalty", w.incomingCausePenalty);
    requireWeight("duplicatePenalty", w.duplicatePenalty);
    return options;
}

} // namespace telvora::rootcause

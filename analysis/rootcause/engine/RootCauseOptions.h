#pragma once

#include <optional>

namespace telvora::rootcause {

struct ScoringWeights {
    double directCause = 30;
    double blocks = 24;
    double manifestsAs = 20;
    double contributesTo = 14;
    double correlatedWith = 4;
    double severity = 8;
    double confidence = 10;
    double evidence = 8;
    double specificity = 6;
    double incomingCausePenalty = 25;
    double duplicatePenalty = 100;
};

struct RootCauseOptions {
    double minimumEdgeConfidence = 60;
    double minimumRootScore = 25;
    double maximumTraversalDepth = 4;
    bool includeCorrelatedDiagnoses = false;
    bool includeHealthyDiagnoses = false;
    ScoringWeights scoringWeights;
};

// Options as a caller gives them: every field may be left out, weights one by one.
struct ScoringWeightOverrides {
    std::optional<double> directCause, blocks, manifestsAs, contributesTo, correlatedWith, severity,
        confidence, evidence, specificity, incomingCausePenalty, duplicatePenalty;
};

struct RootCauseOptionOverrides {
    std::optional<double> minimumEdgeConfidence;
    std::optional<double> minimumRootScore;
    std::optional<double> maximumTraversalDepth;
    std::optional<bool> includeCorrelatedDiagnoses;
    std::optional<bool> includeHealthyDiagnoses;
    ScoringWeightOverrides scoringWeights;
};

// The defaults overridden by what is given, validated; throws AnalysisError on a bad value.
RootCauseOptions resolveRootCauseOptions(const RootCauseOptionOverrides& overrides);

} // namespace telvora::rootcause

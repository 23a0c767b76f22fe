#pragma once

#include "model/AnalysisResult.h"
#include "pipeline/AnalysisClock.h"
#include "rootcause/RootCauseEdge.h"
#include "rootcause/RootCauseRule.h"
#include "rootcause/engine/RootCauseOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace telvora::rootcause {

struct RootCauseInput {
    std::string scanId;
    std::string computerName;
    std::optional<std::string> scanDate;
    // Borrowed: they must outlive the call, which copies only what it keeps.
    std::span<const model::Diagnosis> diagnoses;
    std::span<const RootCauseRule> rules;
    RootCauseOptionOverrides options;
};

struct ScoreBreakdown {
    double outgoingCausalWeight = 0;
    double explainedSeverityWeight = 0;
    double evidenceQualityWeight = 0;
    double confidenceWeight = 0;
    double specificityWeight = 0;
    double incomingCausalPenalty = 0;
    double duplicationPenalty = 0;
    bool operator==(const ScoreBreakdown&) const = default;
};

struct RootCauseCandidate {
    std::string diagnosisId;
    double score = 0;
    ScoreBreakdown breakdown;
    std::vector<std::string> explainedDiagnosisIds;
    std::vector<std::string> incomingCausalEdgeIds;
    std::vector<std::string> outgoingCausalEdgeIds;
    bool operator==(const RootCauseCandidate&) const = default;
};

struct GraphNode {
    std::string diagnosisId;
    model::Diagnosis diagnosis;
};

struct RootCauseGraph {
    std::vector<GraphNode> nodes; // collated order of id
    std::vector<RootCauseEdge> edges;
};

struct RootCauseOutput {
    std::vector<model::Problem> problems; // without temporal correlation and health impact
    std::vector<model::Diagnosis> ungroupedDiagnoses;
    std::vector<RootCauseCandidate> candidates;
    RootCauseGraph graph;
    std::vector<model::RootCauseRuleError> ruleErrors;
    model::RootCauseMetadata metadata;
};

// Turns the diagnoses of one scan into problems: a graph of relationships found by the rules,
// the roots that explain others, the strongest path to each explained diagnosis. `nowEpochMs`
// stands in for a missing scan date; the clock measures the processing time only. Throws
// AnalysisError on invalid input or options; a rule failing on a pair is recorded.
RootCauseOutput runRootCauseEngine(const RootCauseInput& input, std::int64_t nowEpochMs,
                                   const pipeline::AnalysisClock& clock);

} // namespace telvora::rootcause

/*
 * Declares the steps that runAnalysisPipeline calls and the data they exchange. The early stages
 * take the list of diagnoses by value and return its replacement; later ones only read it.
 * Problems come out of findRootCauses and are then changed in place, so the caller has to keep one
 * list and pass it on.
 */
#pragma once

#include "model/AnalysisResult.h"
#include "pipeline/AnalysisClock.h"
#include "pipeline/CorrelationRule.h"
#include "rootcause/RootCauseRule.h"

#include <cstdint>
#include <string>
#include <vector>

// The stages of the analysis pipeline, in the order they run.
namespace telvora::pipeline::stages {

// Takes the signals by reference and the time as a value, so the rules work with the pipeline's
// single clock reading.
std::vector<model::Diagnosis> runCorrelationRules(const std::vector<CorrelationRule>& rules,
                                                  const std::vector<model::Signal>& signals,
                                                  std::int64_t nowEpochMs);

// Consumes the list it is given; the caller must continue with the returned one.
std::vector<model::Diagnosis> mergeEvidence(std::vector<model::Diagnosis> diagnoses,
                                            const std::string& scanId,
                                            const std::string& computerName);

std::vector<model::Diagnosis> suppressDiagnoses(std::vector<model::Diagnosis> diagnoses);

// The part of the root cause engine's output that the pipeline keeps. Rule errors travel as data
// into the result.
struct RootCauseOutcome {
    std::vector<model::Problem> problems;
    std::vector<model::Diagnosis> ungroupedDiagnoses;
    std::vector<model::RootCauseRuleError> ruleErrors;
    model::RootCauseMetadata metadata;
};
// The fixed time and the clock are separate arguments: the first is the instant of the analysis,
// the second is handed to the engine.
RootCauseOutcome findRootCauses(const std::string& scanId, const std::string& computerName,
                                const std::string& scanDate,
                                const std::vector<model::Diagnosis>& diagnoses,
                                const std::vector<rootcause::RootCauseRule>& rules,
                                std::int64_t nowEpochMs, const AnalysisClock& clock);

// Depends on this one diagnosis alone, so the order of calls does not matter.
model::Recommendation deriveRecommendation(const model::Diagnosis& diagnosis);

void addTemporalContext(std::vector<model::Problem>& problems,
                        const std::vector<model::Signal>& signals);

// Returns the health score and gives every problem its health impact.
double scoreHealth(std::vector<model::Problem>& problems,
                   const std::vector<model::Diagnosis>& ungroupedDiagnoses,
                   std::int64_t nowEpochMs);

std::vector<model::RemediationPlan>
planRemediations(const std::vector<model::Diagnosis>& diagnoses,
                 const std::vector<model::Problem>& problems,
                 const std::vector<model::RemediationDefinition>& definitions);

} // namespace telvora::pipeline::stages

#include "pipeline/AnalysisPipeline.h"

#include "payload/ScanPayload.h"
#include "pipeline/AnalysisError.h"
#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline {
namespace {

struct Contributions {
    std::vector<CorrelationRule> correlationRules;
    std::vector<rootcause::RootCauseRule> rootCauseRules;
    std::vector<model::RemediationDefinition> remediationDefinitions;
};

Contributions gatherContributions(AnalysisInput& input) {
    Contributions c;
    if (input.modules) {
        if (input.correlationRules || input.rootCauseRules || input.remediationDefinitions)
            throw AnalysisError("Provide either Telvora modules or explicit pipeline "
                                "contributions, not both.");
        for (const DiagnosticModule* module : *input.modules) {
            auto append = [](auto& to, const auto& from) {
                to.insert(to.end(), from.begin(), from.end());
            };
            append(c.correlationRules, module->correlationRules);
            append(c.rootCauseRules, module->rootCauseRules);
            append(c.remediationDefinitions, module->remediationDefinitions);
        }
        return c;
    }
    if (!input.correlationRules || !input.rootCauseRules)
        throw AnalysisError("The diagnostic pipeline requires modules or explicit correlation "
                            "and root cause rules.");
    c.correlationRules = std::move(*input.correlationRules);
    c.rootCauseRules = std::move(*input.rootCauseRules);
    if (input.remediationDefinitions)
        c.remediationDefinitions = std::move(*input.remediationDefinitions);
    return c;
}

} // namespace

model::AnalysisResult runAnalysisPipeline(AnalysisInput input, const AnalysisClock& clock) {
    const std::int64_t now = clock.nowEpochMs();
    Contributions contributions = gatherContributions(input);

    auto diagnoses =
        stages::runCorrelationRules(contributions.correlationRules, input.signals, now);
    diagnoses = stages::mergeEvidence(std::move(diagnoses), input.scanId, input.computerName);
    diagnoses = stages::suppressDiagnoses(std::move(diagnoses));

    auto rootCauses = stages::findRootCauses(input.scanId, input.computerName, input.finishedAt,
                                             diagnoses, contributions.rootCauseRules, now, clock);

    std::vector<model::Recommendation> recommendations;
    recommendations.reserve(diagnoses.size());
    for (const auto& diagnosis : diagnoses)
        recommendations.push_back(stages::deriveRecommendation(diagnosis));

    stages::addTemporalContext(rootCauses.problems, input.signals);
    double healthScore =
        stages::scoreHealth(rootCauses.problems, rootCauses.ungroupedDiagnoses, now);
    auto plans = stages::planRemediations(diagnoses, rootCauses.problems,
                                          contributions.remediationDefinitions);

    model::AnalysisResult result;
    result.scanId = std::move(input.scanId);
    result.target = input.target ? std::move(*input.target) : payload::localScanTarget();
    result.computerName = std::move(input.computerName);
    result.startedAt = std::move(input.startedAt);
    result.finishedAt = std::move(input.finishedAt);
    result.durationMs = input.durationMs;
    result.runtime = std::move(input.runtime);
    result.healthScore = healthScore;
    result.signals = std::move(input.signals);
    result.diagnoses = std::move(diagnoses);
    result.problems = std::move(rootCauses.problems);
    result.ungroupedDiagnoses = std::move(rootCauses.ungroupedDiagnoses);
    result.rootCauseMetadata = std::move(rootCauses.metadata);
    result.rootCauseRuleErrors = std::move(rootCauses.ruleErrors);
    result.recommendations = std::move(recommendations);
    result.remediationPlans = std::move(plans);
    return result;
}

} // namespace telvora::pipeline

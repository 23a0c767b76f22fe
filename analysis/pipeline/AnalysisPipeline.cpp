/*
 * Runs one analysis from start to finish: it settles which rule lists apply, passes the signals
 * through the stages and gathers everything into an AnalysisResult. Diagnoses are correlated,
 * merged and suppressed first, and that final list feeds root causes, recommendations and plans.
 * Problems are then extended in place before they are moved into the result. An exception from a
 * stage passes straight through, so no partial result is returned.
 */
#include "pipeline/AnalysisPipeline.h"

#include "payload/ScanPayload.h"
#include "pipeline/AnalysisError.h"
#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline {
namespace {

// The lists the stages read. A single module's lists are read where they stand; copies are made
// only when several modules are joined or explicit lists are handed in.
class Contributions {
public:
    // The pointers start at the owned vectors, so filling those is enough, and only the
    // single-module case redirects them.
    const std::vector<CorrelationRule>* correlationRules = &ownedCorrelationRules_;
    const std::vector<rootcause::RootCauseRule>* rootCauseRules = &ownedRootCauseRules_;
    const std::vector<model::RemediationDefinition>* remediationDefinitions =
        &ownedRemediationDefinitions_;

    // Takes the input by non-const reference because explicit lists are moved out of it. Module
    // pointers must not be null, and a single module must outlive this object, which then points
    // into it.
    explicit Contributions(AnalysisInput& input) {
        if (input.modules) {
            // One explicit list next to modules is enough to be refused, even an empty one, since
            // only its presence is tested.
            if (input.correlationRules || input.rootCauseRules || input.remediationDefinitions)
                throw AnalysisError("Provide either Telvora modules or explicit pipeline "
                                    "contributions, not both.");
            if (input.modules->size() == 1) {
                const DiagnosticModule& module = *input.modules->front();
                correlationRules = &module.correlationRules;
                rootCauseRules = &module.rootCauseRules;
                remediationDefinitions = &module.remediationDefinitions;
                return;
            }
            // Joins the lists in module order. An empty module list is accepted and leaves all
            // three lists empty.
            for (const DiagnosticModule* module : *input.modules) {
                auto append = [](auto& to, const auto& from) {
                    to.insert(to.end(), from.begin(), from.end());
                };
                append(ownedCorrelationRules_, module->correlationRules);
                append(ownedRootCauseRules_, module->rootCauseRules);
                append(ownedRemediationDefinitions_, module->remediationDefinitions);
            }
            return;
        }
        // Remediation definitions may be absent, in which case no definitions reach planning; the
        // two rule lists may be empty but must be present.
        if (!input.correlationRules || !input.rootCauseRules)
            throw AnalysisError("The diagnostic pipeline requires modules or explicit correlation "
                                "and root cause rules.");
        ownedCorrelationRules_ = std::move(*input.correlationRules);
        ownedRootCauseRules_ = std::move(*input.rootCauseRules);
        if (input.remediationDefinitions)
            ownedRemediationDefinitions_ = std::move(*input.remediationDefinitions);
    }
    // A copy would keep pointing at the vectors of the object it was copied from.
    Contributions(const Contributions&) = delete;
    Contributions& operator=(const Contributions&) = delete;

private:
    std::vector<CorrelationRule> ownedCorrelationRules_;
    std::vector<rootcause::RootCauseRule> ownedRootCauseRules_;
    std::vector<model::RemediationDefinition> ownedRemediationDefinitions_;
};

} // namespace

model::AnalysisResult runAnalysisPipeline(AnalysisInput input, const AnalysisClock& clock) {
    // One reading serves all stages, so time-dependent results within an analysis agree with each
    // other.
    const std::int64_t now = clock.nowEpochMs();
    const Contributions contributions(input);

    auto diagnoses =
        stages::runCorrelationRules(*contributions.correlationRules, input.signals, now);
    diagnoses = stages::mergeEvidence(std::move(diagnoses), input.scanId, input.computerName);
    diagnoses = stages::suppressDiagnoses(std::move(diagnoses));

    // The diagnoses are only read here, because recommendations, plans and the result still need
    // the complete list.
    auto rootCauses = stages::findRootCauses(input.scanId, input.computerName, input.finishedAt,
                                             diagnoses, *contributions.rootCauseRules, now, clock);

    std::vector<model::Recommendation> recommendations;
    recommendations.reserve(diagnoses.size());
    // One recommendation per remaining diagnosis, in the same order; merged or suppressed ones no
    // longer get their own.
    for (const auto& diagnosis : diagnoses)
        recommendations.push_back(stages::deriveRecommendation(diagnosis));

    // Changes the problems in place, as does scoring after it, so both must run before the
    // problems are moved into the result.
    stages::addTemporalContext(rootCauses.problems, input.signals);
    double healthScore =
        stages::scoreHealth(rootCauses.problems, rootCauses.ungroupedDiagnoses, now);
    auto plans = stages::planRemediations(diagnoses, rootCauses.problems,
                                          *contributions.remediationDefinitions);

    model::AnalysisResult result;
    // Moving out of the input starts only here, after the last stage that reads the scan id, names
    // or signals.
    result.scanId = std::move(input.scanId);
    // A scan without a target is treated as one of the local machine.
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

/*
 * Adapts the pipeline's arguments to the root cause engine: it fills the engine's input, runs it
 * and moves the parts the pipeline needs into a RootCauseOutcome.
 */
#include "pipeline/stages/PipelineStages.h"

#include "rootcause/engine/RootCauseEngine.h"

namespace telvora::pipeline::stages {

// Default options; the candidates and the graph stay inside the stage.
RootCauseOutcome findRootCauses(const std::string& scanId, const std::string& computerName,
                                const std::string& scanDate,
                                const std::vector<model::Diagnosis>& diagnoses,
                                const std::vector<rootcause::RootCauseRule>& rules,
                                std::int64_t nowEpochMs, const AnalysisClock& clock) {
    rootcause::RootCauseInput input;
    input.scanId = scanId;
    input.computerName = computerName;
    input.scanDate = scanDate;
    // Diagnoses and rules are copied, as the arguments are const and the pipeline goes on using
    // its own diagnoses afterwards.
    input.diagnoses = diagnoses;
    input.rules = rules;
    auto output = rootcause::runRootCauseEngine(input, nowEpochMs, clock);
    RootCauseOutcome outcome;
    // The output is a local value, so its lists can be moved out instead of copied.
    outcome.problems = std::move(output.problems);
    outcome.ungroupedDiagnoses = std::move(output.ungroupedDiagnoses);
    outcome.ruleErrors = std::move(output.ruleErrors);
    outcome.metadata = std::move(output.metadata);
    return outcome;
}

} // namespace telvora::pipeline::stages

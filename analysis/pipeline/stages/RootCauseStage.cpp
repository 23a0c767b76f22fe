#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

// The Root Cause Engine is not built yet: no problems, every diagnosis ungrouped.
RootCauseOutcome findRootCauses(const std::string& scanId, const std::string& /*computerName*/,
                                const std::string& /*scanDate*/,
                                const std::vector<model::Diagnosis>& diagnoses,
                                const std::vector<rootcause::RootCauseRule>& /*rules*/,
                                std::int64_t /*nowEpochMs*/, const AnalysisClock& /*clock*/) {
    RootCauseOutcome outcome;
    outcome.ungroupedDiagnoses = diagnoses;
    outcome.metadata.scanId = scanId;
    return outcome;
}

} // namespace telvora::pipeline::stages

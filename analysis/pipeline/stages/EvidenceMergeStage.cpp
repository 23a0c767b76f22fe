#include "pipeline/stages/PipelineStages.h"

#include "rootcause/evidence/EvidenceMerge.h"
#include "rootcause/evidence/EvidenceMergeRules.h"

namespace telvora::pipeline::stages {

// Only the merged list goes on; the groups and the rule errors stay inside the stage.
std::vector<model::Diagnosis> mergeEvidence(std::vector<model::Diagnosis> diagnoses,
                                            const std::string& scanId,
                                            const std::string& computerName) {
    return rootcause::mergeDiagnosisEvidence(diagnoses, rootcause::evidenceMergeRules(),
                                             {scanId, computerName})
        .diagnoses;
}

} // namespace telvora::pipeline::stages

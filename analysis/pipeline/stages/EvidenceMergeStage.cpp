#include "pipeline/stages/PipelineStages.h"

#include "rootcause/evidence/EvidenceMerge.h"
#include "rootcause/evidence/EvidenceMergeRules.h"

namespace telvora::pipeline::stages {

// Only the merged list goes on; the groups and the rule errors stay inside the stage.
std::vector<model::Diagnosis> mergeEvidence(std::vector<model::Diagnosis> diagnoses,
                                            const std::string& scanId,
                                            const std::string& computerName) {
    // The rules never change, so they are made once.
    static const std::vector<rootcause::EvidenceMergeRule> rules = rootcause::evidenceMergeRules();
    return rootcause::mergeDiagnosisEvidence(std::move(diagnoses), rules, {scanId, computerName})
        .diagnoses;
}

} // namespace telvora::pipeline::stages

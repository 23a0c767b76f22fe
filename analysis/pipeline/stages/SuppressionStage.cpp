#include "pipeline/stages/PipelineStages.h"

#include <unordered_set>

namespace telvora::pipeline::stages {

std::vector<model::Diagnosis> suppressDiagnoses(std::vector<model::Diagnosis> diagnoses) {
    // Gathered from every diagnosis first, so a suppressed one still suppresses others.
    std::unordered_set<std::string> suppressed;
    for (const auto& diagnosis : diagnoses)
        if (diagnosis.suppressesDiagnosisIds)
            suppressed.insert(diagnosis.suppressesDiagnosisIds->begin(),
                              diagnosis.suppressesDiagnosisIds->end());
    if (suppressed.empty()) return diagnoses;
    std::vector<model::Diagnosis> kept;
    for (auto& diagnosis : diagnoses)
        if (!suppressed.count(diagnosis.id)) kept.push_back(std::move(diagnosis));
    return kept;
}

} // namespace telvora::pipeline::stages

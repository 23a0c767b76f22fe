#include "pipeline/stages/PipelineStages.h"

#include <string_view>
#include <unordered_set>

namespace telvora::pipeline::stages {

std::vector<model::Diagnosis> suppressDiagnoses(std::vector<model::Diagnosis> diagnoses) {
    // Gathered from every diagnosis first, so a suppressed one still suppresses others. The
    // views stay valid: nothing is moved until the set is complete.
    std::unordered_set<std::string_view> suppressed;
    for (const auto& diagnosis : diagnoses)
        if (diagnosis.suppressesDiagnosisIds)
            suppressed.insert(diagnosis.suppressesDiagnosisIds->begin(),
                              diagnosis.suppressesDiagnosisIds->end());
    if (suppressed.empty()) return diagnoses;
    std::vector<bool> removed(diagnoses.size());
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < diagnoses.size(); ++i) {
        removed[i] = suppressed.count(diagnoses[i].id) > 0;
        if (!removed[i]) ++keptCount;
    }
    std::vector<model::Diagnosis> kept;
    kept.reserve(keptCount);
    for (std::size_t i = 0; i < diagnoses.size(); ++i)
        if (!removed[i]) kept.push_back(std::move(diagnoses[i]));
    return kept;
}

} // namespace telvora::pipeline::stages

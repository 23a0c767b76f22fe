#pragma once

#include "model/Problem.h"

#include <optional>
#include <string>
#include <string_view>

namespace telvora::narratives {

struct RelatedDiagnosisText {
    std::string title;
    std::string explanation;
    bool operator==(const RelatedDiagnosisText&) const = default;
};

// One sentence relating a related finding to its root cause; both titles are already in the
// language. Unknown relationship kinds read as the same issue.
std::string relationshipSentence(std::string_view rootTitle, std::string_view relatedTitle,
                                 std::string_view relationship, std::string_view language);

RelatedDiagnosisText relatedDiagnosisText(const model::Diagnosis& rootCause,
                                          const model::RelatedDiagnosis& related,
                                          std::string_view language);

// The root cause's own step (no relationship) shows the step's probable cause; later steps
// relate the step to the root cause.
std::string causalStepText(const model::Diagnosis& rootCause, const model::Diagnosis& step,
                           const std::optional<std::string>& relationship,
                           std::string_view language);

// The same for a step of the problem's causal chain; a step naming a diagnosis that is neither
// the root cause nor related is told as the root cause.
std::string causalStepText(const model::Problem& problem, const model::CausalChainStep& step,
                           std::string_view language);

} // namespace telvora::narratives

#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <string_view>

namespace telvora::narratives {

struct DiagnosisDisplayText {
    std::string title;
    std::string summary;
    std::string probableCause;
    std::string userImpact;
    std::string recommendedAction;
    std::string estimatedFixTime;
    bool operator==(const DiagnosisDisplayText&) const = default;
};

// The texts of a diagnosis in a language: the language's own texts for its id (or the id it
// borrows from) when it has them, else the diagnosis's own English texts.
DiagnosisDisplayText diagnosisDisplayText(const model::Diagnosis& diagnosis,
                                          std::string_view language);

} // namespace telvora::narratives

#pragma once

#include "model/Problem.h"

#include <string>
#include <string_view>

namespace telvora::narratives {

struct ProblemDisplayText {
    std::string title;
    std::string summary;
    std::string impact;
    std::string recommendedAction;
    std::string estimatedFixTime;
    std::string headline;
    bool operator==(const ProblemDisplayText&) const = default;
};

// The texts of a problem in a language, from its root cause's display texts. In English the
// impact is the problem's own and the summary names the related findings in English.
ProblemDisplayText problemDisplayText(const model::Problem& problem, std::string_view language);

} // namespace telvora::narratives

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
// summary and impact are the problem's own, which name the related findings.
ProblemDisplayText problemDisplayText(const model::Problem& problem, std::string_view language);

} // namespace telvora::narratives

#pragma once

#include "model/Diagnosis.h"
#include "rootcause/RootCauseRule.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::rootcause {

// A diagnosis's category and tags as the filters compare them: trimmed and lower-cased.
struct FilterLabels {
    std::optional<std::string> category;
    std::optional<std::vector<std::string>> tags;
};
FilterLabels filterLabelsOf(const model::Diagnosis& diagnosis);

// One end of a rule's filters, compared the same way; an absent or empty list passes.
struct EndFilters {
    std::optional<std::vector<std::string>> categories;
    std::optional<std::vector<std::string>> tags;
};
EndFilters sourceFiltersOf(const RootCauseRule& rule);
EndFilters targetFiltersOf(const RootCauseRule& rule);
bool passesFilters(const EndFilters& filters, const FilterLabels& labels);

// A rule's category and tag filters on one end of a pair.
bool passesSourceFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis);
bool passesTargetFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis);

} // namespace telvora::rootcause

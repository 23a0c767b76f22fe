#include "rootcause/engine/RuleFilters.h"

#include "text/TextCase.h"

namespace telvora::rootcause {

namespace {

using FilterList = std::optional<std::vector<std::string>>;

bool passesCategory(const FilterList& categories, const model::Diagnosis& diagnosis) {
    if (!categories || categories->empty()) return true;
    if (!diagnosis.category) return false;
    const std::string category = text::trimmedLower(*diagnosis.category);
    for (const auto& wanted : *categories)
        if (text::trimmedLower(wanted) == category) return true;
    return false;
}

bool passesTags(const FilterList& tags, const model::Diagnosis& diagnosis) {
    if (!tags || tags->empty()) return true;
    if (!diagnosis.tags) return false;
    for (const auto& wanted : *tags) {
        const std::string want = text::trimmedLower(wanted);
        for (const auto& tag : *diagnosis.tags)
            if (text::trimmedLower(tag) == want) return true;
    }
    return false;
}

} // namespace

bool passesSourceFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis) {
    return passesCategory(rule.sourceCategories, diagnosis) &&
           passesTags(rule.sourceTags, diagnosis);
}

bool passesTargetFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis) {
    return passesCategory(rule.targetCategories, diagnosis) &&
           passesTags(rule.targetTags, diagnosis);
}

} // namespace telvora::rootcause

#include "rootcause/engine/RuleFilters.h"

#include "text/TextCase.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

using FilterList = std::optional<std::vector<std::string>>;

FilterList lowered(const FilterList& list) {
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const auto& value : *list)
        out.push_back(text::trimmedLower(value));
    return out;
}

FilterList loweredFilter(const FilterList& list) {
    if (!list || list->empty()) return std::nullopt;
    return lowered(list);
}

bool contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

FilterLabels filterLabelsOf(const model::Diagnosis& diagnosis) {
    FilterLabels labels;
    if (diagnosis.category) labels.category = text::trimmedLower(*diagnosis.category);
    labels.tags = lowered(diagnosis.tags);
    return labels;
}

EndFilters sourceFiltersOf(const RootCauseRule& rule) {
    return {loweredFilter(rule.sourceCategories), loweredFilter(rule.sourceTags)};
}

EndFilters targetFiltersOf(const RootCauseRule& rule) {
    return {loweredFilter(rule.targetCategories), loweredFilter(rule.targetTags)};
}

bool passesFilters(const EndFilters& filters, const FilterLabels& labels) {
    if (filters.categories &&
        (!labels.category || !contains(*filters.categories, *labels.category)))
        return false;
    if (filters.tags) {
        if (!labels.tags) return false;
        return std::any_of(labels.tags->begin(), labels.tags->end(),
                           [&](const std::string& tag) { return contains(*filters.tags, tag); });
    }
    return true;
}

bool passesSourceFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis) {
    return passesFilters(sourceFiltersOf(rule), filterLabelsOf(diagnosis));
}

bool passesTargetFilters(const RootCauseRule& rule, const model::Diagnosis& diagnosis) {
    return passesFilters(targetFiltersOf(rule), filterLabelsOf(diagnosis));
}

} // namespace telvora::rootcause

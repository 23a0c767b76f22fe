/*
 * Decides whether a diagnosis passes the category and tag filters that a rule sets for its source
 * or target end. Both sides are brought to one form first: filterLabelsOf prepares the diagnosis,
 * sourceFiltersOf and targetFiltersOf prepare the rule, and passesFilters then compares plain
 * strings for equality. The prepared values hold no state, so a caller testing many pairs can
 * build them once and call passesFilters directly. passesSourceFilters and passesTargetFilters do
 * both steps anew on each call.
 */
#include "rootcause/engine/RuleFilters.h"

#include "text/TextCase.h"

#include <algorithm>
#include <string_view>

namespace telvora::rootcause {

namespace {

using FilterList = std::optional<std::vector<std::string>>;

// text::trimmedLower, with a short way for what labels and filters almost always are: printable
// ASCII words with nothing to trim, which only need their capitals lowered.
std::string trimmedLower(std::string_view value) {
    // Holds for either signedness of char: a byte of 0x80 or above is negative or greater than
    // '~', so it fails one of the two tests.
    const auto plain = [](char c) { return c > ' ' && c <= '~'; };
    if (value.empty() || !plain(value.front()) || !plain(value.back()))
        return text::trimmedLower(value);
    std::string out(value);
    for (char& c : out) {
        // Hands over the untouched `value`, since `out` may already be partly lowered.
        if (c == '\xC4' || c == '\xE2') return text::trimmedLower(value);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Keeps an absent list apart from an empty one.
FilterList lowered(const FilterList& list) {
    if (!list) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const auto& value : *list)
        out.push_back(trimmedLower(value));
    return out;
}

// An empty filter list becomes absent here; passed on as an empty list it would match no label and
// reject every diagnosis.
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
    if (diagnosis.category) labels.category = trimmedLower(*diagnosis.category);
    labels.tags = lowered(diagnosis.tags);
    return labels;
}

EndFilters sourceFiltersOf(const RootCauseRule& rule) {
    return {loweredFilter(rule.sourceCategories), loweredFilter(rule.sourceTags)};
}

EndFilters targetFiltersOf(const RootCauseRule& rule) {
    return {loweredFilter(rule.targetCategories), loweredFilter(rule.targetTags)};
}

// The category and tag filters must both pass, but within a list one hit is enough: tags {a, b}
// accept a diagnosis tagged {b, c}. A diagnosis without a category or tags fails a filter that
// asks for one.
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

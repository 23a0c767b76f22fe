/*
 * Matches tags against a fixed table, for single tags, tag lists and diagnoses. All paths go
 * through isOperationalImpactTag, so they agree on which tags qualify.
 */
#include "health/OperationalImpactTags.h"

#include "text/TextCase.h"

#include <algorithm>

namespace telvora::health {

namespace {

// Entries must be written in lower case: only the incoming tag is lowered before the exact
// comparison, so an entry with a capital would never match.
constexpr std::string_view kOperationalImpactTags[] = {
    "resource-pressure", "service-disabled",   "service-failure", "query-failure",
    "upgrade-failure",   "rollback",           "update-failure",  "installation-failure",
    "storage-pressure",  "operational-impact", "crash",           "hang",
};

} // namespace

bool isOperationalImpactTag(std::string_view tag) {
    const std::string lowered = text::lowerForComparison(tag);
    for (std::string_view known : kOperationalImpactTags)
        if (lowered == known) return true;
    return false;
}

bool hasOperationalImpactTag(const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [](const std::string& tag) { return isOperationalImpactTag(tag); });
}

// A diagnosis without a tag list has no operational impact tag.
bool hasOperationalImpactTag(const model::Diagnosis& diagnosis) {
    return diagnosis.tags && hasOperationalImpactTag(*diagnosis.tags);
}

int operationalImpactTagCount(const model::Diagnosis& diagnosis) {
    if (!diagnosis.tags) return 0;
    std::vector<std::string> seen;
    for (const auto& tag : *diagnosis.tags) {
        // Lowered before the duplicate check, so "Crash", "crash" and "hang" count as 2.
        std::string lowered = text::lowerForComparison(tag);
        if (!isOperationalImpactTag(lowered)) continue;
        if (std::find(seen.begin(), seen.end(), lowered) == seen.end())
            seen.push_back(std::move(lowered));
    }
    return static_cast<int>(seen.size());
}

} // namespace telvora::health

/*
 * Matches tags by whole-string equality against a fixed list after lower-casing them, so
 * "Repeated-Failures" matches and "repeated-crash" does not. The list form stops at the first
 * match and is false for an empty list.
 */
#include "health/RecurrenceTags.h"

#include "text/TextCase.h"

#include <algorithm>

namespace telvora::health {

namespace {

constexpr std::string_view kRecurrenceTags[] = {
    "repeated",          "recurring",         "recurrent",          "repeated-failure",
    "repeated-failures", "recurring-failure", "recurring-failures",
};

} // namespace

bool isRecurrenceTag(std::string_view tag) {
    const std::string lowered = text::lowerForComparison(tag);
    for (std::string_view known : kRecurrenceTags)
        if (lowered == known) return true;
    return false;
}

bool hasRecurrenceTag(const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [](const std::string& tag) { return isRecurrenceTag(tag); });
}

} // namespace telvora::health

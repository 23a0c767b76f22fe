/*
 * Formats an optional millisecond count for display, as rounded seconds or as the unrounded
 * milliseconds.
 */
#include "rules/DurationTexts.h"

#include "text/NumberText.h"
#include "text/Rounding.h"

namespace telvora::rules {

std::string secondsText(const std::optional<double>& milliseconds) {
    if (!milliseconds) return "unknown";
    // Rounding follows the division: 1500 becomes 1.5, then "2 s".
    return text::numberText(text::roundHalfUp(*milliseconds / 1000)) + " s";
}

std::string millisecondsText(const std::optional<double>& milliseconds) {
    if (!milliseconds) return "Unknown";
    return text::numberText(*milliseconds) + " ms";
}

} // namespace telvora::rules

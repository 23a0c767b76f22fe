#include "narratives/LanguageTexts.h"

namespace telvora::narratives {

namespace {

// English adds "s" to every count but one, zero included.
bool englishPlural(double count) {
    return count != 1;
}

} // namespace

// The diagnoses are written in English by their rules, so English needs no diagnosis table.
const LanguageTexts& englishTexts() {
    static const LanguageTexts texts{
        {
            "{R} is identified as a cause of “{D}”.",
            "{R} directly blocks or prevents “{D}”.",
            "{R} probably contributes to “{D}”.",
            "{D} is a manifestation consistent with {lower-case R}.",
            "{D} is correlated with {lower-case R}, without confirmed direct causality.",
            "{D} describes essentially the same technical issue.",
        },
        "{title} explains {n} other finding{s}.",
        englishPlural,
        "{summary} This cause is also linked to: {titles}{others}.",
        " and {n} other finding{s}",
        "No sufficiently reliable direct consequence was linked to this diagnosis.",
        "Other causal relationships were detected, but they were not strong enough to replace "
        "this primary cause.",
        "", // no diagnosis table, so no {application} to fill
        {},
        {},
    };
    return texts;
}

} // namespace telvora::narratives

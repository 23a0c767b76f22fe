/*
 * Chooses a language's text table and finds a diagnosis entry in it by linear search, after at
 * most one alias step.
 */
#include "narratives/LanguageTexts.h"

namespace telvora::narratives {

// The match is exact, so "FR" or "fr-FR" selects English.
bool isFrench(std::string_view language) {
    return language == "fr";
}

const LanguageTexts& textsFor(std::string_view language) {
    return isFrench(language) ? frenchTexts() : englishTexts();
}

const DiagnosisTextEntry* diagnosisTextEntry(const LanguageTexts& texts,
                                             std::string_view diagnosisId) {
    // An alias takes precedence over an entry under the diagnosis's own id.
    std::string_view key = diagnosisId;
    for (const auto& alias : texts.aliases)
        if (alias.diagnosisId == diagnosisId) {
            key = alias.entryId;
            break;
        }
    for (const auto& entry : texts.diagnoses)
        if (entry.diagnosisId == key) return &entry;
    return nullptr;
}

} // namespace telvora::narratives

/*
 * Replaces each stored limitation with a fixed sentence chosen by its position and by whether
 * related diagnoses exist; the stored wording is not read.
 */
#include "narratives/LocalizedLimitations.h"

#include "narratives/LanguageTexts.h"

namespace telvora::narratives {

std::vector<std::string> localizedLimitations(const model::Problem& problem,
                                              std::string_view language) {
    std::vector<std::string> out;
    if (!problem.explanation.limitations) return out;
    const LanguageTexts& texts = textsFor(language);
    const std::size_t count = problem.explanation.limitations->size();
    // Three limitations and no related diagnoses give noConsequence once, then otherRelationships
    // twice.
    for (std::size_t i = 0; i < count; ++i)
        out.emplace_back(i == 0 && problem.relatedDiagnoses.empty() ? texts.noConsequence
                                                                    : texts.otherRelationships);
    return out;
}

} // namespace telvora::narratives

/*
 * Picks the display texts of a diagnosis by looking its id up in the language's table and falling
 * back to the diagnosis's own texts when there is no entry. Only an entry's title goes through
 * placeholder filling, with the application name read from the diagnosis's evidence. The result
 * owns its strings, so it can outlive the diagnosis.
 */
#include "narratives/DiagnosisDisplayText.h"

#include "narratives/LanguageTexts.h"

#include <variant>

namespace telvora::narratives {

namespace {

constexpr std::string_view applicationPlaceholder = "{application}";

// The returned view points into the diagnosis or the language texts, so use it while both still
// exist.
std::string_view applicationName(const model::Diagnosis& diagnosis, const LanguageTexts& texts) {
    if (diagnosis.evidence)
        for (const auto& item : *diagnosis.evidence)
            if (item.label == "Affected application") {
                // A value of another type counts as no name, while an empty string is returned as
                // it is.
                if (item.value && std::holds_alternative<std::string>(*item.value))
                    return std::get<std::string>(*item.value);
                // The first item with this label decides; later ones are not tried.
                break;
            }
    return texts.unnamedApplication;
}

// Only the first placeholder is filled; the application name is inserted literally.
std::string withApplication(std::string_view title, const model::Diagnosis& diagnosis,
                            const LanguageTexts& texts) {
    const std::size_t at = title.find(applicationPlaceholder);
    if (at == std::string_view::npos) return std::string(title);
    std::string out(title.substr(0, at));
    out += applicationName(diagnosis, texts);
    // With "{application}" at the end, this start equals the title's length and substr gives an
    // empty tail.
    out += title.substr(at + applicationPlaceholder.size());
    return out;
}

} // namespace

DiagnosisDisplayText diagnosisDisplayText(const model::Diagnosis& diagnosis,
                                          std::string_view language) {
    const LanguageTexts& texts = textsFor(language);
    const DiagnosisTextEntry* entry = diagnosisTextEntry(texts, diagnosis.id);
    if (!entry)
        return {diagnosis.title,      diagnosis.summary,           diagnosis.probableCause,
                diagnosis.userImpact, diagnosis.recommendedAction, diagnosis.estimatedFixTime};
    return {withApplication(entry->title, diagnosis, texts),
            std::string(entry->summary),
            std::string(entry->probableCause),
            std::string(entry->userImpact),
            std::string(entry->recommendedAction),
            entry->estimatedFixTime.empty() ? diagnosis.estimatedFixTime
                                            : std::string(entry->estimatedFixTime)};
}

} // namespace telvora::narratives

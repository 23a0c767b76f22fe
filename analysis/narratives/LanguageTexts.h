#pragma once

#include <span>
#include <string_view>

// The fixed texts of one display language. Each language keeps all of its texts in one place
// (EnglishTexts.cpp, FrenchTexts.cpp); the display operations only pick and fill them.
namespace telvora::narratives {

// Display texts of one diagnosis id; an empty estimatedFixTime leaves the diagnosis's own.
struct DiagnosisTextEntry {
    std::string_view diagnosisId;
    std::string_view title; // may hold "{application}"
    std::string_view summary;
    std::string_view probableCause;
    std::string_view userImpact;
    std::string_view recommendedAction;
    std::string_view estimatedFixTime;
};

// A diagnosis without texts of its own that borrows those of another id.
struct DiagnosisTextAlias {
    std::string_view diagnosisId;
    std::string_view entryId;
};

// Placeholders: {R} the root cause's title, {D} the related title, {lower-case R} the root
// cause's title in lower case.
struct RelationshipTemplates {
    std::string_view causes;
    std::string_view blocks;
    std::string_view contributesTo;
    std::string_view manifestsAs;
    std::string_view correlatedWith;
    std::string_view sameIssue; // every other relationship kind
};

struct LanguageTexts {
    RelationshipTemplates relationships;
    std::string_view headline; // {title}, {n}, {s}
    bool (*takesPlural)(double count);
    // The summary of a problem with related findings, built where the language shows the root
    // cause's summary with their titles: {summary}, {titles} (the first three) and {others}
    // (otherFindings when there are more, else empty). Empty where the language shows the
    // root cause's own summary alone.
    std::string_view relatedSummary;
    std::string_view otherFindings; // {n}, {s}
    std::string_view noConsequence;
    std::string_view otherRelationships;
    std::string_view unnamedApplication; // stands for {application} without an application name
    std::span<const DiagnosisTextEntry> diagnoses;
    std::span<const DiagnosisTextAlias> aliases;
};

const LanguageTexts& englishTexts();
const LanguageTexts& frenchTexts();

// Only "fr" is French; every other language value reads as English.
bool isFrench(std::string_view language);
const LanguageTexts& textsFor(std::string_view language);

// The entry for a diagnosis id, through the alias table; nullptr when the language has none.
const DiagnosisTextEntry* diagnosisTextEntry(const LanguageTexts& texts,
                                             std::string_view diagnosisId);

} // namespace telvora::narratives

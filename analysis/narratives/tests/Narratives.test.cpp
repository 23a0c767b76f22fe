/*
 * Checks the display texts of diagnoses, problems, relationships and limitations against literal
 * sentences in English and French. Small builders make diagnoses and problems whose stored texts
 * are recognizable, so an expectation shows whether a text came from the language tables or from
 * the record itself. One test reads the rule sources from disk to compare their diagnosis ids with
 * the French entries, so it needs the source tree at run time.
 */
#include "narratives/DiagnosisDisplayText.h"
#include "narratives/LanguageTexts.h"
#include "narratives/LocalizedLimitations.h"
#include "narratives/ProblemDisplayText.h"
#include "narratives/RelationshipSentences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace telvora::narratives {
namespace {

// Apart from the fix time, the default texts contain the word "English". The test over the rules'
// ids searches for that word to detect a text that was not replaced by a French one.
model::Diagnosis english(std::string id, std::string title = "English title") {
    model::Diagnosis d;
    d.id = std::move(id);
    d.title = std::move(title);
    d.summary = "English summary";
    d.probableCause = "English cause";
    d.userImpact = "English impact";
    d.recommendedAction = "English action";
    d.estimatedFixTime = "1–2 minutes";
    return d;
}

// The expected result when no translation applies. The values are given by position, so their
// order has to follow the members of DiagnosisDisplayText.
DiagnosisDisplayText ownTexts(const model::Diagnosis& d) {
    return {d.title,      d.summary,           d.probableCause,
            d.userImpact, d.recommendedAction, d.estimatedFixTime};
}

// With std::nullopt the evidence item is still there but holds no value. That is a different case
// from a plain english() diagnosis, to which no evidence is added at all.
model::Diagnosis withApplication(std::optional<model::EvidenceValue> value) {
    model::Diagnosis d = english("diagnosis.applications.repeatedCrashHang");
    // The evidence list is optional, so it has to be created before an item can be appended to it.
    d.evidence.emplace();
    model::EvidenceItem item;
    item.signalId = "applications.reliability";
    item.label = "Affected application";
    item.value = std::move(value);
    d.evidence->push_back(item);
    return d;
}

// The problem's own summary and impact differ from the texts of its diagnoses, so a test can tell
// which of the two was shown. Every related diagnosis starts with the kind "causes"; a test that
// needs another kind overwrites it afterwards.
model::Problem problemWith(model::Diagnosis root, std::vector<model::Diagnosis> related) {
    model::Problem p;
    p.id = "problem.test";
    p.summary = "Engine summary naming related findings";
    p.impact = "Engine impact";
    p.rootCause = std::move(root);
    for (auto& d : related) {
        model::RelatedDiagnosis r;
        r.diagnosis = std::move(d);
        r.relationship = "causes";
        p.relatedDiagnoses.push_back(std::move(r));
    }
    return p;
}

// The two diagnoses carry the same English texts and differ only in their ids. Equal French
// results alone could also mean that both fell back to English, which is why the title and fix
// time are compared with literals too.
TEST(DiagnosisDisplayText, AliasesBorrowTheFrenchTextsAndEnglishKeepsItsOwn) {
    const model::Diagnosis alias = english("diagnosis.componentStore.dismScanRepairable");
    const model::Diagnosis target = english("diagnosis.componentStore.repairableCorruption");
    const DiagnosisDisplayText fr = diagnosisDisplayText(alias, "fr");
    EXPECT_EQ(fr, diagnosisDisplayText(target, "fr"));
    EXPECT_EQ(fr.title, "Corruption réparable du magasin de composants Windows");
    EXPECT_EQ(fr.estimatedFixTime, "10–30 minutes");
    EXPECT_EQ(diagnosisDisplayText(alias, "en"), ownTexts(alias));
}

TEST(DiagnosisDisplayText, OtherLanguagesAndUnknownIdsShowTheOwnTexts) {
    const model::Diagnosis known = english("diagnosis.wmi.degraded");
    const model::Diagnosis foreign = english("diagnosis.other.module");
    // Only the exact code "fr" selects French here: "FR", "fr-FR" and an empty code all show the
    // diagnosis's own texts, like "en".
    for (const char* language : {"en", "de", "", "FR", "fr-FR"})
        EXPECT_EQ(diagnosisDisplayText(known, language), ownTexts(known)) << language;
    // An id without a French entry falls back to its own texts even when French is asked for.
    EXPECT_EQ(diagnosisDisplayText(foreign, "fr"), ownTexts(foreign));
    EXPECT_EQ(diagnosisDisplayText(known, "fr").summary,
              "WMI répond, mais Telvora a détecté un accès dégradé aux namespaces, une latence "
              "élevée, une vérification du dépôt incertaine ou des erreurs répétées.");
    EXPECT_EQ(diagnosisDisplayText(english("diagnosis.wmi.coreQueryFailure"), "fr").summary,
              "Une requête de base sur root\\cimv2 n’a pas pu aboutir.");
}

TEST(DiagnosisDisplayText, FrenchTitleNamesTheAffectedApplicationWhenItIsText) {
    const std::string rest = " plante ou se bloque de manière répétée";
    EXPECT_EQ(diagnosisDisplayText(withApplication(std::string("Contoso Mail")), "fr").title,
              "Contoso Mail" + rest);
    // A name that looks like a placeholder has to come out as written, so the inserted value must
    // not be scanned for placeholders again.
    EXPECT_EQ(diagnosisDisplayText(withApplication(std::string("{application} app")), "fr").title,
              "{application} app" + rest);
    // A number is not usable as a name, so the title falls back to the general "Une application".
    // An item without a value and a diagnosis without evidence end the same way below.
    EXPECT_EQ(diagnosisDisplayText(withApplication(42.0), "fr").title, "Une application" + rest);
    EXPECT_EQ(diagnosisDisplayText(withApplication(std::nullopt), "fr").title,
              "Une application" + rest);
    EXPECT_EQ(diagnosisDisplayText(english("diagnosis.applications.repeatedCrashHang"), "fr").title,
              "Une application" + rest);
    EXPECT_EQ(diagnosisDisplayText(withApplication(std::string("Contoso Mail")), "en").title,
              "English title");
}

// Finds every diagnosis id literal in the correlation rules' sources, so a rule added later
// without French texts fails here.
std::set<std::string> diagnosisIdsOfRules() {
    // Three steps up from this source file lead from tests through narratives to analysis, where
    // the rules directory lies. The path comes from __FILE__, so a relative one only works from a
    // matching working directory.
    const std::filesystem::path rules =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "rules";
    std::set<std::string> ids;
    for (const auto& file : std::filesystem::recursive_directory_iterator(rules)) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        // The search includes the opening quote, so only literals that begin with "diagnosis."
        // match. Continuing at the next character lets one source contribute many ids, and the set
        // drops repeats.
        for (std::size_t at = source.find("\"diagnosis."); at != std::string::npos;
             at = source.find("\"diagnosis.", at + 1)) {
            const std::size_t end = source.find('"', at + 1);
            // Takes the text between the quotes. The prefix "diagnosis." is ten characters long,
            // so looking for a dot from index 10 finds the second one: in "diagnosis.wmi.degraded"
            // it is at index 13.
            const std::string id = source.substr(at + 1, end - at - 1);
            // Ids are "diagnosis.<area>.<name>"; prefixes built up in code are not ids.
            if (id.find('.', 10) != std::string::npos && id.back() != '.') ids.insert(id);
        }
    }
    return ids;
}

TEST(DiagnosisDisplayText, EveryDiagnosisOfTheRulesHasFrenchTexts) {
    const std::set<std::string> ids = diagnosisIdsOfRules();
    // Two known ids show that the scan really reached the rule sources. Without them, a wrong path
    // or search could leave the loop below with little or nothing to check.
    ASSERT_TRUE(ids.count("diagnosis.applications.repeatedCrashHang"));
    ASSERT_TRUE(ids.count("diagnosis.componentStore.dismCheckFailed"));
    std::set<std::string_view> entriesReached;
    for (const auto& id : ids) {
        const DiagnosisTextEntry* entry = diagnosisTextEntry(frenchTexts(), id);
        // This has to be an ASSERT, because the entry is dereferenced right after it and the test
        // must stop on null.
        ASSERT_NE(entry, nullptr) << id;
        // Records the id stored in the entry, not the one looked up, so several ids that share an
        // entry count once. The size comparison at the end depends on this.
        entriesReached.insert(entry->diagnosisId);
        const DiagnosisDisplayText fr = diagnosisDisplayText(english(id), "fr");
        // Going through pointers to the fields applies one check to each text. A text that still
        // contains "English" came from the builder, so the French entry did not supply it.
        for (const std::string* field : {&fr.title, &fr.summary, &fr.probableCause, &fr.userImpact,
                                         &fr.recommendedAction, &fr.estimatedFixTime})
            EXPECT_TRUE(!field->empty() && field->find("English") == std::string::npos) << id;
    }
    // Every French entry is used by some rule.
    EXPECT_EQ(entriesReached.size(), frenchTexts().diagnoses.size());
}

TEST(RelationshipSentence, EveryKindInBothLanguages) {
    struct Case {
        const char* kind;
        const char* english;
        const char* french;
    };
    // The last two rows are kinds without a pattern of their own, one unlisted and one differing
    // only in case; both read as the same issue. In the manifests_as and correlated_with rows
    // "Root" appears as "root", because those patterns use the lower-case title in mid-sentence.
    const Case cases[] = {
        {"causes", "Root is identified as a cause of “Related”.",
         "Root est identifié comme cause de « Related »."},
        {"blocks", "Root directly blocks or prevents “Related”.",
         "Root bloque ou empêche directement « Related »."},
        {"contributes_to", "Root probably contributes to “Related”.",
         "Root contribue probablement à « Related »."},
        {"manifests_as", "Related is a manifestation consistent with root.",
         "Related est une manifestation cohérente avec root."},
        {"correlated_with", "Related is correlated with root, without confirmed direct causality.",
         "Related est corrélé à root, sans causalité directe confirmée."},
        {"duplicate_of", "Related describes essentially the same technical issue.",
         "Related décrit essentiellement le même problème technique."},
        {"Causes", "Related describes essentially the same technical issue.",
         "Related décrit essentiellement le même problème technique."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(relationshipSentence("Root", "Related", c.kind, "en"), c.english);
        EXPECT_EQ(relationshipSentence("Root", "Related", c.kind, "fr"), c.french);
    }
}

// The whole title is lowered, not just its first letter. The French case shows that accented
// capitals are included: "L’ÉTAT DU DÉPÔT" becomes "l’état du dépôt".
TEST(RelationshipSentence, LowerCasesTheRootTitleFully) {
    EXPECT_EQ(relationshipSentence("Windows component store corruption detected", "Updates fail",
                                   "manifests_as", "en"),
              "Updates fail is a manifestation consistent with windows component store "
              "corruption detected.");
    EXPECT_EQ(relationshipSentence("L’ÉTAT DU DÉPÔT", "X", "correlated_with", "fr"),
              "X est corrélé à l’état du dépôt, sans causalité directe confirmée.");
    // Titles from the payload are inserted as they are, never read as placeholders.
    EXPECT_EQ(relationshipSentence("{D}", "{R}", "causes", "en"),
              "{D} is identified as a cause of “{R}”.");
}

// Both titles in a sentence must be in the requested language, not just the pattern around them.
// The ids used here have French entries, so a stored English title left in the French sentence
// would show.
TEST(RelationshipSentence, RelatedAndCausalStepTextsUseDisplayTitles) {
    const model::Diagnosis root = english("diagnosis.componentStore.repairableCorruption",
                                          "Repairable component store corruption");
    model::Diagnosis failing = english("diagnosis.windowsUpdate.repeatedInstallationFailures",
                                       "Windows Update keeps failing");
    model::Problem p = problemWith(root, {failing});
    // Replaces the "causes" set by problemWith, so the sentence proves that the kind is read from
    // the related diagnosis.
    p.relatedDiagnoses[0].relationship = "blocks";

    const RelatedDiagnosisText fr = relatedDiagnosisText(root, p.relatedDiagnoses[0], "fr");
    EXPECT_EQ(fr.title, "Windows Update échoue de manière répétée");
    EXPECT_EQ(fr.explanation, "Corruption réparable du magasin de composants Windows bloque ou "
                              "empêche directement « Windows Update échoue de manière répétée ».");
    EXPECT_EQ(relatedDiagnosisText(root, p.relatedDiagnoses[0], "en").explanation,
              "Repairable component store corruption directly blocks or prevents “Windows "
              "Update keeps failing”.");

    // The three steps cover the ways a step is told: the root without a relationship, a related
    // diagnosis, and an id that the problem does not contain. causalStepText reads only the id and
    // the relationship; the last two values do not affect the text.
    model::CausalChainStep first{root.id, std::nullopt, "", 90};
    model::CausalChainStep second{failing.id, std::string("blocks"), "", 80};
    model::CausalChainStep stray{"diagnosis.not.inProblem", std::string("causes"), "", 80};
    EXPECT_EQ(causalStepText(p, first, "fr"), "Des fichiers de servicing ou des manifestes de "
                                              "composants Windows sont endommagés ou incohérents.");
    EXPECT_EQ(causalStepText(p, first, "en"), "English cause");
    // The step and the related finding have the same titles and kind and go through
    // relationshipSentence, so their texts must be identical.
    EXPECT_EQ(causalStepText(p, second, "fr"), fr.explanation);
    // The unknown id resolves to the root cause while the relationship is kept, which puts the
    // root's title on both sides of the sentence.
    EXPECT_EQ(causalStepText(p, stray, "en"),
              "Repairable component store corruption is identified as a cause of “Repairable "
              "component store corruption”.");
}

// Compares a problem without related findings field by field in both languages, then the headline
// for one and for several findings.
TEST(ProblemDisplayText, FieldsAndHeadlinePluralsPerLanguage) {
    const model::Diagnosis root = english("diagnosis.storage.lowSystemDriveSpace", "Low space");
    const std::string frTitle = "L’espace disponible sur le disque système est faible";

    const ProblemDisplayText alone = problemDisplayText(problemWith(root, {}), "en");
    // The expected values are positional: title, summary, impact, action, fix time and headline.
    // Without related findings the headline is just the title. The outer parentheses keep the
    // macro from splitting the braced list at its commas.
    EXPECT_EQ(alone,
              (ProblemDisplayText{"Low space", "Engine summary naming related findings",
                                  "Engine impact", "English action", "1–2 minutes", "Low space"}));
    const ProblemDisplayText aloneFr = problemDisplayText(problemWith(root, {}), "fr");
    EXPECT_EQ(aloneFr.title, frTitle);
    EXPECT_EQ(aloneFr.headline, frTitle);
    EXPECT_EQ(aloneFr.summary, "Le volume système dispose de peu d’espace libre.");
    // In French the impact comes from the root cause's texts, whereas the English result above
    // shows the problem's own "Engine impact".
    EXPECT_EQ(aloneFr.impact, "Windows Update, les mises à niveau, les applications et les "
                              "performances générales peuvent être affectés.");
    EXPECT_EQ(aloneFr.recommendedAction, "Libérer de l’espace sur le disque système, puis "
                                         "relancer les opérations Windows qui ont échoué.");
    EXPECT_EQ(aloneFr.estimatedFixTime, "3–5 minutes");

    const model::Diagnosis other = english("diagnosis.other.a");
    const model::Problem one = problemWith(root, {other});
    // The same diagnosis three times counts as three findings, since the headline goes by the
    // number of related entries and does not merge equal ones.
    const model::Problem three = problemWith(root, {other, other, other});
    EXPECT_EQ(problemDisplayText(one, "en").headline, "Low space explains 1 other finding.");
    // "de" gets the English wording, so the English plural applies: 1 gives "finding" and 3 gives
    // "findings".
    EXPECT_EQ(problemDisplayText(three, "de").headline, "Low space explains 3 other findings.");
    EXPECT_EQ(problemDisplayText(one, "fr").headline, frTitle + " explique 1 autre constat.");
    EXPECT_EQ(problemDisplayText(three, "fr").headline, frTitle + " explique 3 autres constats.");
}

TEST(ProblemDisplayText, EnglishSummaryNamesTheRelatedFindingsInEnglish) {
    model::Diagnosis root = english("diagnosis.storage.lowSystemDriveSpace", "Low space");
    // Gives the root a summary of its own, because the English summary is expected to start with
    // that text and then name the related findings.
    root.summary = "Drive C: has 4 GB free.";
    std::vector<model::Diagnosis> related;
    for (const char* title : {"A", "B", "C", "D", "E"})
        related.push_back(english("diagnosis.other." + std::string(title), title));
    model::Problem five = problemWith(root, related);
    // The stored summary mixes an English start with a French list. The English display has to be
    // built anew from the root's summary and the related titles, or the French part would show.
    five.summary = "Drive C: has 4 GB free. Cette cause est également liée à : A, B, C et 2 autres "
                   "constats.";
    // Kept to show below that building the display text leaves the problem's stored summary as it
    // was.
    const std::string stored = five.summary;

    const std::string en = problemDisplayText(five, "en").summary;
    // At most three titles are named and the rest are counted: of five findings A, B and C appear,
    // and 5 - 3 leaves "2 other findings".
    EXPECT_EQ(en, "Drive C: has 4 GB free. This cause is also linked to: A, B, C and 2 other "
                  "findings.");
    EXPECT_EQ(en.find("Cette"), std::string::npos);
    EXPECT_EQ(five.summary, stored);
    // The French summary is the root cause's French text alone, without a list of related
    // findings.
    EXPECT_EQ(problemDisplayText(five, "fr").summary,
              "Le volume système dispose de peu d’espace libre.");

    // Four findings leave 4 - 3 = 1 to count, which needs the singular. problemWith takes its list
    // by value, so moving from it does not empty this vector and it can be shortened again for the
    // next case.
    related.resize(4);
    EXPECT_EQ(problemDisplayText(problemWith(root, related), "de").summary,
              "Drive C: has 4 GB free. This cause is also linked to: A, B, C and 1 other finding.");
    // With exactly three findings all are named, and no count may follow.
    related.resize(3);
    EXPECT_EQ(problemDisplayText(problemWith(root, related), "en").summary,
              "Drive C: has 4 GB free. This cause is also linked to: A, B, C.");
    related.resize(1);
    EXPECT_EQ(problemDisplayText(problemWith(root, related), "en").summary,
              "Drive C: has 4 GB free. This cause is also linked to: A.");
}

// The stored limitations "a" and "b" never appear in the results. Their number sets the length of
// the result, while the wording depends on the position and on whether the problem has related
// diagnoses.
TEST(LocalizedLimitations, ByPositionAndRelatedDiagnoses) {
    const std::string noConsequenceEn =
        "No sufficiently reliable direct consequence was linked to this diagnosis.";
    const std::string otherEn = "Other causal relationships were detected, but they were not "
                                "strong enough to replace this primary cause.";
    const std::string noConsequenceFr =
        "Aucune conséquence directe suffisamment fiable n’a été reliée à ce diagnostic.";
    const std::string otherFr = "D’autres relations causales ont été détectées, mais elles "
                                "n’étaient pas assez fortes pour remplacer cette cause principale.";
    const model::Diagnosis root = english("diagnosis.other.root");

    model::Problem alone = problemWith(root, {});
    // A problem to which no limitations were given yields an empty list, not a default sentence.
    EXPECT_TRUE(localizedLimitations(alone, "fr").empty());
    alone.explanation.limitations = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(localizedLimitations(alone, "en"),
              (std::vector<std::string>{noConsequenceEn, otherEn}));
    EXPECT_EQ(localizedLimitations(alone, "fr"),
              (std::vector<std::string>{noConsequenceFr, otherFr}));

    // With a related diagnosis it would be wrong to say that no consequence was linked, so the
    // first position gets the other sentence as well.
    model::Problem related = problemWith(root, {english("diagnosis.other.related")});
    related.explanation.limitations = std::vector<std::string>{"a", "b"};
    EXPECT_EQ(localizedLimitations(related, "en"), (std::vector<std::string>{otherEn, otherEn}));
    EXPECT_EQ(localizedLimitations(related, "fr"), (std::vector<std::string>{otherFr, otherFr}));
}

} // namespace
} // namespace telvora::narratives

/*
 * Builds the sentences that tell how a finding relates to its root cause. The relationship kind
 * picks a pattern from the language's texts, and fillTemplate puts the two titles into it. The
 * overloads taking diagnoses first turn them into display titles, so the sentence and its titles
 * follow the same language. A causal step without a relationship skips the pattern and shows its
 * probable cause.
 */
#include "narratives/RelationshipSentences.h"

#include "narratives/DiagnosisDisplayText.h"
#include "narratives/LanguageTexts.h"
#include "narratives/TemplateText.h"
#include "text/TextCase.h"

namespace telvora::narratives {

namespace {

// The kinds are matched exactly, case included, so "Causes" gets the sameIssue pattern just as an
// unlisted kind does.
std::string_view templateFor(const RelationshipTemplates& t, std::string_view relationship) {
    if (relationship == "causes") return t.causes;
    if (relationship == "blocks") return t.blocks;
    if (relationship == "contributes_to") return t.contributesTo;
    if (relationship == "manifests_as") return t.manifestsAs;
    if (relationship == "correlated_with") return t.correlatedWith;
    return t.sameIssue;
}

// The result refers into the problem, so it may be used only while the problem lives. The root
// cause is tried first, then the first related diagnosis with the id.
const model::Diagnosis& stepDiagnosis(const model::Problem& problem, std::string_view id) {
    if (problem.rootCause.id == id) return problem.rootCause;
    for (const auto& related : problem.relatedDiagnoses)
        if (related.diagnosis.id == id) return related.diagnosis;
    return problem.rootCause;
}

} // namespace

std::string relationshipSentence(std::string_view rootTitle, std::string_view relatedTitle,
                                 std::string_view relationship, std::string_view language) {
    const std::string_view pattern = templateFor(textsFor(language).relationships, relationship);
    // Lower-casing is done only when the pattern asks for it. The string needs a name of its own
    // because fillTemplate receives just a view of it.
    const std::string lowerRoot = pattern.find("{lower-case R}") != std::string_view::npos
                                      ? text::lowerForDisplay(rootTitle)
                                      : std::string();
    return fillTemplate(pattern,
                        {{"R", rootTitle}, {"D", relatedTitle}, {"lower-case R", lowerRoot}});
}

RelatedDiagnosisText relatedDiagnosisText(const model::Diagnosis& rootCause,
                                          const model::RelatedDiagnosis& related,
                                          std::string_view language) {
    RelatedDiagnosisText out;
    out.title = diagnosisDisplayText(related.diagnosis, language).title;
    out.explanation = relationshipSentence(diagnosisDisplayText(rootCause, language).title,
                                           out.title, related.relationship, language);
    return out;
}

std::string causalStepText(const model::Diagnosis& rootCause, const model::Diagnosis& step,
                           const std::optional<std::string>& relationship,
                           std::string_view language) {
    if (!relationship) return diagnosisDisplayText(step, language).probableCause;
    return relationshipSentence(diagnosisDisplayText(rootCause, language).title,
                                diagnosisDisplayText(step, language).title, *relationship,
                                language);
}

std::string causalStepText(const model::Problem& problem, const model::CausalChainStep& step,
                           std::string_view language) {
    return causalStepText(problem.rootCause, stepDiagnosis(problem, step.diagnosisId),
                          step.relationship, language);
}

} // namespace telvora::narratives

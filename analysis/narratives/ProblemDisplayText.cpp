#include "narratives/ProblemDisplayText.h"

#include "narratives/DiagnosisDisplayText.h"
#include "narratives/LanguageTexts.h"
#include "narratives/TemplateText.h"
#include "text/NumberText.h"

namespace telvora::narratives {

namespace {

std::string headlineOf(const std::string& title, double relatedCount, const LanguageTexts& texts) {
    if (relatedCount == 0) return title;
    return fillTemplate(texts.headline, {{"title", title},
                                         {"n", text::numberText(relatedCount)},
                                         {"s", texts.takesPlural(relatedCount) ? "s" : ""}});
}

} // namespace

ProblemDisplayText problemDisplayText(const model::Problem& problem, std::string_view language) {
    const LanguageTexts& texts = textsFor(language);
    DiagnosisDisplayText root = diagnosisDisplayText(problem.rootCause, language);
    const bool french = isFrench(language);
    ProblemDisplayText out;
    out.headline =
        headlineOf(root.title, static_cast<double>(problem.relatedDiagnoses.size()), texts);
    out.title = std::move(root.title);
    out.summary = french ? std::move(root.summary) : problem.summary;
    out.impact = french ? std::move(root.userImpact) : problem.impact;
    out.recommendedAction = std::move(root.recommendedAction);
    out.estimatedFixTime = std::move(root.estimatedFixTime);
    return out;
}

} // namespace telvora::narratives

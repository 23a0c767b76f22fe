/*
 * Builds the texts shown for a problem from its root cause's display texts and the number and
 * titles of its related diagnoses. The root texts are fetched once and then moved out member by
 * member, so the order of the steps matters.
 */
#include "narratives/ProblemDisplayText.h"

#include "narratives/DiagnosisDisplayText.h"
#include "narratives/LanguageTexts.h"
#include "narratives/TemplateText.h"
#include "text/NumberText.h"

namespace telvora::narratives {

namespace {

// Zero related findings return the bare title, so the template is filled only for one or more; in
// English, 1 gives "finding" and 2 gives "findings".
std::string headlineOf(const std::string& title, double relatedCount, const LanguageTexts& texts) {
    if (relatedCount == 0) return title;
    return fillTemplate(texts.headline, {{"title", title},
                                         {"n", text::numberText(relatedCount)},
                                         {"s", texts.takesPlural(relatedCount) ? "s" : ""}});
}

// The stored summary names the related findings in French whatever the language, so a language
// that builds its own sentence does so from the root cause's summary and the related titles.
std::string summaryOf(const model::Problem& problem, std::string rootSummary,
                      std::string_view language, const LanguageTexts& texts) {
    // This test comes first, so such a language returns the root summary even when there are
    // related findings.
    if (texts.relatedSummary.empty()) return rootSummary;
    const auto& related = problem.relatedDiagnoses;
    // With nothing to name, the problem's stored summary is used and rootSummary is dropped.
    if (related.empty()) return problem.summary;
    constexpr std::size_t namedCount = 3;
    std::string titles;
    for (std::size_t i = 0; i < related.size() && i < namedCount; ++i) {
        if (i > 0) titles += ", ";
        titles += diagnosisDisplayText(related[i].diagnosis, language).title;
    }
    std::string others;
    // Five related findings name three and leave a count of 2, which in English reads " and 2
    // other findings"; with exactly three, others stays empty.
    if (related.size() > namedCount) {
        const double count = static_cast<double>(related.size() - namedCount);
        others = fillTemplate(texts.otherFindings, {{"n", text::numberText(count)},
                                                    {"s", texts.takesPlural(count) ? "s" : ""}});
    }
    return fillTemplate(texts.relatedSummary,
                        {{"summary", rootSummary}, {"titles", titles}, {"others", others}});
}

} // namespace

ProblemDisplayText problemDisplayText(const model::Problem& problem, std::string_view language) {
    const LanguageTexts& texts = textsFor(language);
    DiagnosisDisplayText root = diagnosisDisplayText(problem.rootCause, language);
    const bool french = isFrench(language);
    ProblemDisplayText out;
    // The headline reads root.title, so it must be built before the title is moved out below.
    out.headline =
        headlineOf(root.title, static_cast<double>(problem.relatedDiagnoses.size()), texts);
    out.title = std::move(root.title);
    out.summary = summaryOf(problem, std::move(root.summary), language, texts);
    // Only French takes the impact from the root cause's texts; otherwise the problem's own impact
    // is copied unchanged.
    out.impact = french ? std::move(root.userImpact) : problem.impact;
    out.recommendedAction = std::move(root.recommendedAction);
    out.estimatedFixTime = std::move(root.estimatedFixTime);
    return out;
}

} // namespace telvora::narratives

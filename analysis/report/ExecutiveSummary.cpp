/*
 * Composes the short summary in French or English from the number of problems, the number of other
 * findings and an optional comparison with an earlier scan. With nothing to report, one fixed text
 * is returned. Otherwise a sentence with the counts comes first, followed by one about the trend
 * when a comparison is given.
 */
#include "report/ExecutiveSummary.h"

#include "report/ComparisonOutcome.h"

namespace telvora::report {
namespace {

// English drops the "s" only for exactly one; French adds it only above one.
std::string_view englishPlural(std::size_t count) {
    return count == 1 ? "" : "s";
}
std::string_view frenchPlural(std::size_t count) {
    return count > 1 ? "s" : "";
}

// The two counts are inflected separately. In English, 1 and 2 give "1 priority problem and 2
// other findings"; in French, 0 stays singular, as in "0 problème prioritaire".
std::string baseSentence(std::size_t p, std::size_t u, bool french) {
    if (french) {
        const std::string_view ps = frenchPlural(p);
        const std::string_view us = frenchPlural(u);
        return std::to_string(p) + " problème" + std::string(ps) + " prioritaire" +
               std::string(ps) + " et " + std::to_string(u) + " autre" + std::string(us) +
               " constat" + std::string(us) + " nécessitent une attention.";
    }
    return std::to_string(p) + " priority problem" + std::string(englishPlural(p)) + " and " +
           std::to_string(u) + " other finding" + std::string(englishPlural(u)) +
           " require attention.";
}

// The returned views refer to string literals, so they stay valid after the call.
std::string_view comparisonSentence(ComparisonOutcome outcome, bool french) {
    switch (outcome) {
    case ComparisonOutcome::Improved:
        return french ? "L’état du poste s’est amélioré depuis le scan précédent."
                      : "Endpoint health improved since the previous scan.";
    // The claim that there is no new problem holds because this outcome requires an empty list of
    // added problems.
    case ComparisonOutcome::SlightDegradation:
        return french ? "Une légère dégradation du score a été observée depuis le scan précédent, "
                        "sans nouveau problème prioritaire."
                      : "A slight score degradation was observed since the previous scan, without "
                        "a new priority problem.";
    case ComparisonOutcome::Regressed:
        return french ? "Une régression a été détectée depuis le scan précédent."
                      : "A regression was detected since the previous scan.";
    // Leaves the switch for the shared return below, which also gives the function a result on
    // every path.
    case ComparisonOutcome::Unchanged:
        break;
    }
    return french ? "Aucun changement significatif n’est observé depuis le scan précédent."
                  : "No material change was observed since the previous scan.";
}

} // namespace

std::string executiveSummaryText(std::size_t problemCount, std::size_t ungroupedCount,
                                 const std::optional<comparison::ScanComparison>& comparison,
                                 bool french) {
    // This return comes before the comparison is looked at, so a scan without findings never
    // mentions a trend, even if the score fell.
    if (problemCount == 0 && ungroupedCount == 0)
        return french ? "Aucun problème prioritaire n’a été détecté pendant ce scan. Les contrôles "
                        "disponibles indiquent un poste globalement sain."
                      : "No priority issue was detected during this scan. The available checks "
                        "indicate an overall healthy endpoint.";
    std::string text = baseSentence(problemCount, ungroupedCount, french);
    if (comparison) {
        text += ' ';
        text += comparisonSentence(comparisonOutcome(*comparison), french);
    }
    return text;
}

} // namespace telvora::report

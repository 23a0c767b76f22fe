/*
 * Writes the box that gives the overall verdict: the health score with its band, then a short
 * summary in words. The band is derived from the same score that is printed, so the two agree. The
 * summary depends on the number of problems, the number of ungrouped diagnoses and the comparison
 * with an earlier scan.
 */
#include "health/ScoreCeiling.h"
#include "narratives/DiagnosisDisplayText.h"
#include "report/ExecutiveSummary.h"
#include "report/HtmlEscape.h"
#include "report/ScoreBandLabel.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"

namespace telvora::report {

void writeExecutiveBox(const ReportContext& context, std::string& out) {
    const auto& scan = context.input.scan;
    out +=
        "<section class=\"executive\">\n<div class=\"health-score\"><span class=\"metric-label\">";
    appendEscaped(out, context.labels.healthScore);
    out += "</span><span class=\"score\">";
    text::appendNumberText(out, scan.healthScore);
    out += "</span><span class=\"band\">";
    appendEscaped(out, scoreBandLabel(scan.healthScore, context.french));
    out += "</span>";
    // A null result means no finding holds the score down, and the line is left out, wrapper
    // included.
    if (const auto* heldBy = health::findingHoldingScore(scan.healthScore, scan.finishedAt,
                                                         scan.problems, scan.ungroupedDiagnoses)) {
        out += "<span class=\"held-by\">";
        appendEscaped(out, context.labels.heldBelowHealthy);
        // Language comes from the same flag as the band.
        appendEscaped(
            out, narratives::diagnosisDisplayText(*heldBy, context.french ? "fr" : "en").title);
        out += "</span>";
    }
    out += "</div>\n<div class=\"summary\"><h2>";
    appendEscaped(out, context.labels.executiveSummary);
    out += "</h2><p>";
    appendEscaped(out, executiveSummaryText(scan.problems.size(), scan.ungroupedDiagnoses.size(),
                                            context.input.comparison, context.french));
    out += "</p></div>\n</section>\n";
}

} // namespace telvora::report

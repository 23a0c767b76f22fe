/*
 * Writes the report's before/after section as HTML appended to the caller's string. With a
 * comparison it shows the outcome, four figures, two score bars and the lists of resolved and new
 * problems; without one it says that this scan is the baseline. Labels and problem titles go
 * through appendEscaped, while numbers and class names are added directly.
 */
#include "narratives/ProblemDisplayText.h"
#include "report/ComparisonOutcome.h"
#include "report/HtmlEscape.h"
#include "report/MetricBox.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace telvora::report {
namespace {

// With no default case, compilers that check enum switches can point out an outcome added later;
// until it is handled it would read as unchanged.
std::string_view outcomeLabel(const comparison::ScanComparison& c, const ReportLabels& labels) {
    switch (comparisonOutcome(c)) {
    case ComparisonOutcome::Improved:
        return labels.improved;
    case ComparisonOutcome::SlightDegradation:
        return labels.slightDegradation;
    case ComparisonOutcome::Regressed:
        return labels.regressed;
    case ComparisonOutcome::Unchanged:
        break;
    }
    return labels.unchanged;
}

std::string outOfHundred(double score) {
    return text::numberText(score) + "/100";
}

// Limits the bar but not the printed score: 120 draws a full bar beside the text for 120. NaN
// would pass through clamp and spoil the CSS width, so non-finite scores, infinity included, draw
// an empty bar.
double barWidth(double score) {
    return std::isfinite(score) ? std::clamp(score, 0.0, 100.0) : 0.0;
}

// The fill class is written unescaped, so pass a constant from the style sheet; an empty one keeps
// the default colour.
void appendScoreBar(std::string& out, std::string_view label, double score,
                    std::string_view fillClass) {
    out += "<div class=\"comparison-bar\"><div class=\"domain-row\"><span class=\"domain-label\">";
    appendEscaped(out, label);
    out += "</span><span>";
    out += outOfHundred(score);
    out += "</span></div><div class=\"bar-track\"><div class=\"bar-fill";
    if (!fillClass.empty()) {
        out += ' ';
        out += fillClass;
    }
    out += "\" style=\"width:";
    text::appendNumberText(out, barWidth(score));
    out += "%\"></div></div></div>";
}

// 90 keeps the default colour, 89.9 and 75 give the warning colour, and 74.9 the critical one. NaN
// fails both tests and ends up critical. These limits are separate from health::scoreBand, which
// chooses the band's name.
std::string_view currentBarClass(double score) {
    if (score >= 90) return "";
    if (score >= 75) return "bar-warning";
    return "bar-critical";
}

// An empty list still gets its box, with the "none" text inside.
void appendChangeBox(std::string& out, std::string_view heading,
                     const std::vector<model::Problem>& problems, const ReportContext& context) {
    out += "<div class=\"change-box\"><h3>";
    appendEscaped(out, heading);
    out += "</h3>";
    if (problems.empty()) {
        out += "<p>";
        appendEscaped(out, context.labels.none);
        out += "</p>";
    } else {
        out += "<ul>";
        for (const auto& problem : problems) {
            out += "<li>";
            appendEscaped(out,
                          narratives::problemDisplayText(problem, context.input.language).title);
            out += "</li>";
        }
        out += "</ul>";
    }
    out += "</div>";
}

void writeComparison(const comparison::ScanComparison& c, const ReportContext& context,
                     std::string& out) {
    const auto& labels = context.labels;
    out += "<div class=\"outcome\"><strong>";
    appendEscaped(out, outcomeLabel(c, labels));
    out += "</strong> · ";
    appendEscaped(out, labels.healthDelta);
    out += ' ';
    // This is the recorded change, not the difference of the two scores shown below it.
    out += text::signedNumberText(c.healthScoreDelta);
    out += "</div>\n<div class=\"comparison-grid\">";
    appendMetricBox(out, labels.before, outOfHundred(c.previousHealthScore));
    appendMetricBox(out, labels.after, outOfHundred(c.currentHealthScore));
    appendMetricBox(out, labels.resolved, std::to_string(c.problems.resolved.size()));
    appendMetricBox(out, labels.newProblems, std::to_string(c.problems.added.size()));
    out += "</div>\n<div class=\"comparison-bars\">";
    // The earlier score is drawn in neutral grey whatever its value, so that colour judges just
    // the current one.
    appendScoreBar(out, labels.before, c.previousHealthScore, "bar-unknown");
    appendScoreBar(out, labels.after, c.currentHealthScore, currentBarClass(c.currentHealthScore));
    out += "</div>\n";
    // Both lists empty leaves the boxes out altogether; if one has entries, both boxes appear so
    // that the two-column row is filled.
    if (c.problems.resolved.empty() && c.problems.added.empty()) return;
    out += "<div class=\"change-list\">";
    appendChangeBox(out, labels.resolved, c.problems.resolved, context);
    appendChangeBox(out, labels.newProblems, c.problems.added, context);
    out += "</div>\n";
}

} // namespace

// Both branches leave their own elements closed, so the section tag opened here is closed once for
// either.
void writeBeforeAfter(const ReportContext& context, std::string& out) {
    out += "<section class=\"before-after\">\n<h2>";
    appendEscaped(out, context.labels.beforeAfter);
    out += "</h2>\n";
    if (context.input.comparison) {
        writeComparison(*context.input.comparison, context, out);
    } else {
        out += "<div class=\"outcome\"><strong>";
        appendEscaped(out, context.labels.baselineOnly);
        out += "</strong><p>";
        appendEscaped(out, context.labels.baselineDescription);
        out += "</p></div>\n";
    }
    out += "</section>\n";
}

} // namespace telvora::report

/*
 * Writes the problems of the scan as cards, in the order the scan holds them. Each card has a
 * severity badge, a title, a confidence percentage, a summary and a list of impact, action and
 * estimated time. The wording comes from problemDisplayText, the fixed labels from the context.
 */
#include "narratives/ProblemDisplayText.h"
#include "report/HtmlEscape.h"
#include "report/SeverityLabel.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"
#include "text/TextCase.h"

namespace telvora::report {
namespace {

// Escapes both parts itself, so callers pass plain text, not HTML.
void appendRow(std::string& out, std::string_view label, std::string_view value) {
    out += "<dt>";
    appendEscaped(out, label);
    out += "</dt><dd>";
    appendEscaped(out, value);
    out += "</dd>";
}

void appendProblemCard(const model::Problem& problem, const ReportContext& context,
                       std::string& out) {
    const auto texts = narratives::problemDisplayText(problem, context.input.language);
    out += "<article class=\"problem\"><div class=\"problem-heading\"><div><span class=\"badge "
           "severity-";
    // The raw severity forms the CSS class, so "high" gives severity-high, while the visible badge
    // text is the translated label. A new severity value needs a matching style rule.
    appendEscaped(out, problem.severity);
    out += "\">";
    appendEscaped(out, severityLabel(problem.severity, context.french));
    out += "</span><h3 class=\"problem-title\">";
    appendEscaped(out, texts.title);
    out += "</h3></div><div class=\"confidence\"><strong>";
    text::appendNumberText(out, problem.confidence);
    out += "%</strong>";
    appendEscaped(out, context.labels.confidence);
    out += "</div></div><p class=\"problem-summary\">";
    appendEscaped(out, texts.summary);
    out += "</p><dl>";
    appendRow(out, context.labels.impact, texts.impact);
    appendRow(out, context.labels.action, texts.recommendedAction);
    // A blank time shows the "review required" label instead of an empty cell. The view into texts
    // stays valid because texts lives until the card is finished.
    appendRow(out, context.labels.estimatedTime,
              text::isBlank(texts.estimatedFixTime) ? context.labels.reviewRequired
                                                    : std::string_view(texts.estimatedFixTime));
    out += "</dl></article>\n";
}

} // namespace

void writePriorityProblems(const ReportContext& context, std::string& out) {
    out += "<section class=\"problems\">\n<h2>";
    appendEscaped(out, context.labels.priorityProblems);
    out += "</h2>\n";
    // The section is kept when there are no problems, with a sentence saying so.
    if (context.input.scan.problems.empty()) {
        out += "<p>";
        appendEscaped(out, context.labels.noPriorityProblems);
        out += "</p>\n";
    }
    for (const auto& problem : context.input.scan.problems)
        appendProblemCard(problem, context, out);
    out += "</section>\n";
}

} // namespace telvora::report

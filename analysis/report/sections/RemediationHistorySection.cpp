/*
 * Shows which remediations were run and what evidence there is that they worked.
 * remediationHistory picks the sessions to show; each becomes a card with an outcome badge, a
 * date, a count of passed checks and an evidence line. The evidence comes from the session's own
 * scan comparison and metrics, not from the comparison of the whole report. With no session to
 * show, an explanatory box takes the place of the cards.
 */
#include "report/HtmlEscape.h"
#include "report/RemediationHistory.h"
#include "report/RemediationMetricText.h"
#include "report/RemediationTitle.h"
#include "report/ReportDateText.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cstddef>

namespace telvora::report {
namespace {

// Limit on the changed metrics listed in one card; unchanged ones do not count towards it.
constexpr std::size_t kShownMetrics = 4;

// Holds views only: the class is a literal and the label belongs to the report's labels, which
// must outlive the pill.
struct OutcomePill {
    std::string_view cssClass;
    std::string_view label;
};

OutcomePill outcomePill(const RemediationSession& session, const ReportLabels& labels) {
    const bool validated = session.validation && session.validation->passed;
    // A passed validation outranks the recorded status, so a session marked "failed" whose
    // validation passed still gets the success badge. This test has to stay ahead of the others.
    if (session.status == "succeeded" || validated)
        return {"status-ok", labels.remediationSucceeded};
    if (session.status == "partially_succeeded")
        return {"status-partial", labels.remediationNeedsReview};
    // Every other status ends here, unknown ones included.
    return {"status-failed", labels.remediationFailed};
}

std::string validationText(const RemediationSession& session) {
    // A dash means no validation was recorded, which differs from "0/2", where two checks ran and
    // none passed.
    if (!session.validation) return "—";
    const auto& checks = session.validation->checks;
    const auto passed = std::count_if(checks.begin(), checks.end(),
                                      [](const ValidationCheck& check) { return check.passed; });
    return std::to_string(passed) + "/" + std::to_string(checks.size());
}

void appendEvidenceLine(const RemediationSession& session, const ReportContext& context,
                        std::string& out) {
    out += "<div class=\"evidence-line\"><strong>";
    if (const auto& scans = session.scanComparison) {
        appendEscaped(out, context.labels.healthScore);
        out += ": ";
        text::appendNumberText(out, scans->previousHealthScore);
        out += " → ";
        text::appendNumberText(out, scans->currentHealthScore);
        out += " (";
        // The stored difference is printed with its sign, as in "76 → 97 (+21)"; it is not
        // recomputed from the two scores.
        out += text::signedNumberText(scans->healthScoreDelta);
        out += ')';
    } else {
        appendEscaped(out, context.labels.noPostFixScan);
    }
    out += "</strong>";
    std::string metrics;
    std::size_t shown = 0;
    for (const auto& metric : session.comparison) {
        // Skipped before the limit is tested, so unchanged metrics never use up one of the places.
        if (!metric.changed) continue;
        if (shown == kShownMetrics) break;
        // The separator goes in front of every metric but the first.
        if (shown++ > 0) metrics += " · ";
        metrics += metricChangeText(metric, context.french);
    }
    if (shown > 0) {
        out += "<br>";
        // Escaped once, after joining, since the separators are plain text too.
        appendEscaped(out, metrics);
    }
    out += "</div>";
}

void appendSessionCard(const RemediationSession& session, const ReportContext& context,
                       std::string& out) {
    const OutcomePill pill = outcomePill(session, context.labels);
    out += "<article class=\"remediation\"><div class=\"remediation-head\"><h3>";
    appendEscaped(out, remediationTitle(session.remediationId, context.input.scan, context.french));
    out += "</h3><span class=\"badge ";
    out += pill.cssClass;
    out += "\">";
    appendEscaped(out, pill.label);
    out += "</span></div><div class=\"remediation-meta\">";
    // A session without a finish time is dated by its start.
    appendEscaped(out, reportDateText(session.finishedAt ? *session.finishedAt : session.startedAt,
                                      context.french));
    out += " · ";
    appendEscaped(out, context.labels.validation);
    out += ' ';
    appendEscaped(out, validationText(session));
    out += "</div>";
    appendEvidenceLine(session, context, out);
    out += "</article>\n";
}

} // namespace

void writeRemediationHistory(const ReportContext& context, std::string& out) {
    // Pointers to the newest executed session of each remediation, newest first; previews are
    // already left out.
    const auto sessions = remediationHistory(context.input.remediationSessions);
    out += "<section class=\"remediation-history\">\n<h2>";
    appendEscaped(out, context.labels.remediationHistory);
    out += "</h2>\n";
    if (sessions.empty()) {
        out += "<div class=\"outcome\"><strong>";
        appendEscaped(out, context.labels.noRemediationExecuted);
        out += "</strong><p>";
        appendEscaped(out, context.labels.noRemediationDescription);
        out += "</p></div>\n";
    } else {
        out += "<p class=\"note\">";
        appendEscaped(out, context.labels.remediationEvidenceNote);
        out += "</p>\n";
        for (const RemediationSession* session : sessions)
            appendSessionCard(*session, context, out);
    }
    out += "</section>\n";
}

} // namespace telvora::report

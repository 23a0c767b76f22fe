/*
 * Draws one horizontal bar per domain, with the domain's name and score above it. The domains,
 * their order and their states come ready from domainHealth; this code only turns them into
 * markup.
 */
#include "report/DomainHealth.h"
#include "report/HtmlEscape.h"
#include "report/SourceDisplayName.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"

namespace telvora::report {

void writeHealthByDomain(const ReportContext& context, std::string& out) {
    const auto domains = domainHealth(context.input.scan);
    // Without domains the whole section goes, heading included.
    if (domains.empty()) return;
    out += "<section class=\"visual-panel\">\n<h2>";
    appendEscaped(out, context.labels.healthByDomain);
    out += "</h2>\n<p class=\"visual-note\">";
    appendEscaped(out, context.labels.signalHealthNote);
    out += "</p>\n<div class=\"domain-bars\">\n";
    for (const auto& domain : domains) {
        out += "<div class=\"domain\"><div class=\"domain-row\"><span class=\"domain-label\">";
        appendEscaped(out, sourceDisplayName(domain.source, context.french));
        out += "</span><span class=\"domain-score\">";
        text::appendNumberText(out, domain.score);
        out += "</span></div><div class=\"bar-track\"><div class=\"bar-fill";
        // The leading space separates the class names; any other state keeps the plain bar-fill.
        if (domain.state == "critical") out += " bar-critical";
        if (domain.state == "warning") out += " bar-warning";
        out += "\" style=\"width:";
        // The score doubles as a CSS percentage: 85 gives width:85%.
        text::appendNumberText(out, domain.score);
        out += "%\"></div></div></div>\n";
    }
    out += "</div>\n</section>\n";
}

} // namespace telvora::report

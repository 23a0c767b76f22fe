/*
 * Lists the diagnoses that belong to no problem, each as a title and a summary in the report's
 * language. Both texts are escaped, as they can carry names taken from the scanned computer.
 */
#include "narratives/DiagnosisDisplayText.h"
#include "report/HtmlEscape.h"
#include "report/sections/ReportSections.h"

namespace telvora::report {

void writeOtherFindings(const ReportContext& context, std::string& out) {
    const auto& findings = context.input.scan.ungroupedDiagnoses;
    // No findings, no section: not even the heading is written.
    if (findings.empty()) return;
    out += "<section class=\"other-findings\">\n<h2>";
    appendEscaped(out, context.labels.otherFindings);
    out += "</h2>\n<ul class=\"findings\">\n";
    for (const auto& finding : findings) {
        const auto texts = narratives::diagnosisDisplayText(finding, context.input.language);
        out += "<li><strong>";
        appendEscaped(out, texts.title);
        out += "</strong><br>";
        appendEscaped(out, texts.summary);
        out += "</li>\n";
    }
    out += "</ul>\n</section>\n";
}

} // namespace telvora::report

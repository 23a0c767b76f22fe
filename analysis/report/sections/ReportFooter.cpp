/*
 * Appends the page footer, a single line whose text comes from the report's labels.
 */
#include "report/HtmlEscape.h"
#include "report/sections/ReportSections.h"

namespace telvora::report {

void writeReportFooter(const ReportContext& context, std::string& out) {
    out += "<footer class=\"footer\">";
    appendEscaped(out, context.labels.footer);
    out += "</footer>\n";
}

} // namespace telvora::report

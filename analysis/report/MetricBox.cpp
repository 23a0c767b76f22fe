/*
 * Appends one labelled value to the caller's string, so that several boxes can be built up in the
 * same buffer.
 */
#include "report/MetricBox.h"

#include "report/HtmlEscape.h"

namespace telvora::report {

void appendMetricBox(std::string& out, std::string_view label, std::string_view valueHtml) {
    out += "<div class=\"metric\"><span class=\"metric-label\">";
    appendEscaped(out, label);
    out += "</span><strong class=\"metric-value\">";
    out += valueHtml;
    out += "</strong></div>";
}

} // namespace telvora::report

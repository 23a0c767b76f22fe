/*
 * Writes the top of the visible page: brand, title, a subtitle with computer name and score band,
 * and a block of scan facts. The facts are label and value pairs that go through appendMetaLine,
 * which escapes both.
 */
#include "report/HtmlEscape.h"
#include "report/ReportDateText.h"
#include "report/ScoreBandLabel.h"
#include "report/SimulatedEndpointNote.h"
#include "report/sections/ReportSections.h"
#include "text/NumberText.h"
#include "text/Rounding.h"

namespace telvora::report {
namespace {

void appendMetaLine(std::string& out, std::string_view label, std::string_view value) {
    out += "<div><strong>";
    appendEscaped(out, label);
    out += "</strong>";
    appendEscaped(out, value);
    out += "</div>";
}

// Seconds with exactly one decimal: 1234 ms is "1.2s", 1000 ms "1.0s".
std::string durationText(double durationMs) {
    std::string text = text::numberText(text::roundHalfUp(durationMs / 1000, 1));
    // Digits and a sign alone mean the number was printed without a decimal point, so one is
    // added. 1250 ms is 1.25 s, rounds half up to 1.3 and is left as it is.
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text + "s";
}

} // namespace

void writeReportHeader(const ReportContext& context, std::string& out) {
    const auto& scan = context.input.scan;
    const auto& labels = context.labels;
    out += "<header>\n<div>\n<div class=\"brand\">Telvora Vuze · Endpoint Intelligence</div>\n<h1>";
    appendEscaped(out, labels.reportTitle);
    out += "</h1>\n";
    // Stands directly under the title, so a simulated report is recognised before any result is
    // read.
    if (context.input.simulated) {
        out += "<p class=\"simulated-note\">";
        appendEscaped(out, simulatedEndpointNote(context.french));
        out += "</p>\n";
    }
    out += "<p class=\"subtitle\">";
    appendEscaped(out, scan.computerName);
    out += " · ";
    appendEscaped(out, scoreBandLabel(scan.healthScore, context.french));
    out += "</p>\n</div>\n<div class=\"meta\">";
    appendMetaLine(out, labels.generated,
                   reportDateText(context.input.generatedAt, context.french));
    // The target can differ from the computer name in the subtitle, for example "localhost"
    // against "PC-01".
    appendMetaLine(out, labels.target, scan.target.computerName);
    appendMetaLine(out, labels.scanId, scan.scanId);
    appendMetaLine(out, labels.duration, durationText(scan.durationMs));
    out += "</div>\n</header>\n";
}

} // namespace telvora::report

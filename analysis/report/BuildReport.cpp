/*
 * Assembles the HTML report by running a fixed table of section writers over one shared context,
 * each adding to the same output string. The order of the table is the order of the page.
 */
#include "report/BuildReport.h"

#include "report/sections/ReportSections.h"

#include <array>

namespace telvora::report {
namespace {

using ReportSection = void (*)(const ReportContext&, std::string&);

// The document, top to bottom.
constexpr std::array<ReportSection, 11> kReportSections{
    writeDocumentHead,   writeReportHeader,      writeExecutiveBox,       writeScoreGrid,
    writeHealthByDomain, writeBeforeAfter,       writeRemediationHistory, writePriorityProblems,
    writeOtherFindings,  writeTechnicalAppendix, writeReportFooter,
};

} // namespace

std::string buildReport(const ReportInput& input) {
    const ReportContext context{input, reportLabels(input.french()), input.french()};
    std::string out;
    // Only a starting capacity that saves early reallocations; longer reports still grow.
    out.reserve(32 * 1024);
    for (const ReportSection section : kReportSections)
        section(context, out);
    // Closes the elements that the sections leave open.
    out += "</main>\n</body>\n</html>\n";
    return out;
}

} // namespace telvora::report

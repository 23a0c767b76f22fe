#pragma once

#include "report/ReportContext.h"

#include <string>

// The document's parts. Each appends its HTML to `out`; the order they appear in the
// document is the list in BuildReport.cpp.
namespace telvora::report {

void writeDocumentHead(const ReportContext& context, std::string& out);
void writeReportHeader(const ReportContext& context, std::string& out);
void writeExecutiveBox(const ReportContext& context, std::string& out);
void writeScoreGrid(const ReportContext& context, std::string& out);
void writeHealthByDomain(const ReportContext& context, std::string& out);
void writeBeforeAfter(const ReportContext& context, std::string& out);
void writeRemediationHistory(const ReportContext& context, std::string& out);
void writePriorityProblems(const ReportContext& context, std::string& out);
void writeOtherFindings(const ReportContext& context, std::string& out);
void writeTechnicalAppendix(const ReportContext& context, std::string& out);
void writeReportFooter(const ReportContext& context, std::string& out);

} // namespace telvora::report

/*
 * Opens the HTML page with its language, its title of report name and computer name, and the
 * inlined style sheet.
 */
#include "report/HtmlEscape.h"
#include "report/ReportStyleSheet.h"
#include "report/sections/ReportSections.h"

namespace telvora::report {

void writeDocumentHead(const ReportContext& context, std::string& out) {
    out += "<!DOCTYPE html>\n<html lang=\"";
    out += context.french ? "fr" : "en";
    out += "\">\n<head>\n<meta charset=\"UTF-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendEscaped(out, context.labels.reportTitle);
    out += " — ";
    appendEscaped(out, context.input.scan.computerName);
    out += "</title>\n<style>\n";
    out += reportStyleSheet();
    // body and main stay open, so this has to run before the sections meant to sit inside them.
    out += "</style>\n</head>\n<body>\n<main>\n";
}

} // namespace telvora::report

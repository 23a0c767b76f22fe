/*
 * Builds the report's file name from the scan's computer name, finish time and language, and
 * derives the PDF name from the HTML one. Both depend on the scan's data and not on a clock, so
 * the same scan and language give the same name.
 */
#include "report/ReportFileName.h"

#include "text/TextCase.h"

namespace telvora::report {
namespace {

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Whole runs are replaced, so a multi-byte character becomes one "-" just as a single one does.
std::string computerPart(std::string_view name) {
    // "PC 01" gives "PC-01". An empty name gives an empty part, which leaves two underscores side
    // by side in the file name.
    std::string out;
    bool inRun = false;
    for (const char c : name) {
        if (isNameCharacter(c)) {
            out.push_back(c);
            inRun = false;
        } else if (!inRun) {
            out.push_back('-');
            inRun = true;
        }
    }
    return out;
}

// "2024-05-01T10:20:30.123Z" becomes "2024-05-01T10-20-30-123", since Windows does not allow a
// colon in a file name.
std::string timePart(std::string_view finishedAt) {
    std::string out(finishedAt);
    for (char& c : out)
        if (c == ':' || c == '.') c = '-';
    if (!out.empty() && out.back() == 'Z') out.pop_back();
    return out;
}

} // namespace

std::string reportFileName(const model::AnalysisResult& scan, std::string_view language) {
    return "Telvora_" + computerPart(scan.computerName) + "_" + timePart(scan.finishedAt) + "_" +
           (language == "fr" ? "fr" : "en") + ".html";
}

std::string pdfFileName(std::string_view htmlFileName) {
    constexpr std::string_view extension = ".html";
    // The length test must come first, because the unsigned subtraction would wrap for a name
    // shorter than five characters.
    if (htmlFileName.size() >= extension.size() &&
        text::equalsIgnoringAsciiCase(htmlFileName.substr(htmlFileName.size() - extension.size()),
                                      extension))
        return std::string(htmlFileName.substr(0, htmlFileName.size() - extension.size())) + ".pdf";
    return std::string(htmlFileName);
}

} // namespace telvora::report

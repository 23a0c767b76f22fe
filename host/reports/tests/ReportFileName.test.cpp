/*
 * Pins the exact results of name normalising, the PDF source name and file URL escaping, as pure
 * text without touching the disk.
 */
#include "ReportFileName.h"
#include "FileUrl.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

TEST(ReportFileName, NormalisesToTheSafeAlphabetWithTheSuffix) {
    struct Case {
        std::string name, suffix, expected;
    };
    // In the first row the apostrophe, each "é" and the spaces become dashes, giving
    // "Rapport-d--t--2024", which then collapses. "--x--" becomes "-x-", gains ".html" and only
    // then loses its outer dash, so the inner one stays in "x-.html".
    const std::vector<Case> cases{
        {"Rapport d'été 2024", ".html", "Rapport-d-t-2024.html"},
        {"report.HTML", ".html", "report.HTML"},
        {"report.pdf", ".html", "report.pdf.html"},
        {"--x--", ".html", "x-.html"},
        {".html", ".html", ".html"},
        {"", ".pdf", ".pdf"},
        {"../../etc/passwd", ".html", "..-..-etc-passwd.html"},
        {"a/b\\c", ".pdf", "a-b-c.pdf"},
        {"日本 report", ".pdf", "report.pdf"},
        {"Scan_2024-05-01 (PC 7).pdf", ".pdf", "Scan_2024-05-01-PC-7-.pdf"},
        {"x.Pdf", ".pdf", "x.Pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseReportFileName(c.name, c.suffix), c.expected) << c.name;
}

TEST(ReportFileName, PdfSourceIsAHiddenSiblingWithoutThePdfSuffixes) {
    EXPECT_EQ(pdfSourceFileName("report.pdf"), ".report.source.html");
    EXPECT_EQ(pdfSourceFileName("report.pdf.pdf"), ".report.source.html");
    EXPECT_EQ(pdfSourceFileName("report.PDF"), ".report.PDF.source.html");
}

// A "%20" already in the name becomes "%2520", so it decodes back to the same name. In the Windows
// path, backslashes turn into slashes and "?" stays as it is.
TEST(FileUrl, EscapesOnlyPercentSpaceAndHash) {
    EXPECT_EQ(fileUrlOf("/home/u/Telvora Reports/.r#1%20.source.html"),
              "file:///home/u/Telvora%20Reports/.r%231%2520.source.html");
    EXPECT_EQ(fileUrlOf("C:\\Users\\A B\\Downloads\\x?.html"),
              "file:///C:/Users/A%20B/Downloads/x?.html");
}

} // namespace
} // namespace telvora::host

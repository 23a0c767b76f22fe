/*
 * These tests pin the exact wording and formatting of the small text helpers used by a report:
 * HTML escaping, file names, the executive summary sentence, local dates, and severity and source
 * labels. Most checks compare whole strings, so a changed space, accent or punctuation mark fails
 * them. File names and summaries run through tables of cases, while the other helpers are checked
 * call by call. The date checks also depend on the time zone of the process.
 */
#include "report/ExecutiveSummary.h"
#include "report/HtmlEscape.h"
#include "report/ReportDateText.h"
#include "report/ReportFileName.h"
#include "report/SeverityLabel.h"
#include "report/SourceDisplayName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace telvora::report {
namespace {

// The apostrophe must come out as the numeric form with a leading zero, and accented letters and
// the © sign pass through unchanged.
TEST(ReportEscaping, ReplacesTheFiveCharactersAndNothingElse) {
    EXPECT_EQ(escapeHtml(R"(PC & <"Ops"> l'équipe ©)"),
              "PC &amp; &lt;&quot;Ops&quot;&gt; l&#039;équipe ©");
    // An existing entity is escaped again: "&" goes first.
    EXPECT_EQ(escapeHtml("&amp;"), "&amp;amp;");
}

// One row: the scan fields and language that go into the name, then the HTML name expected from
// them and the PDF name derived from that HTML name.
struct FileNameCase {
    std::string computerName;
    std::string finishedAt;
    std::string language;
    std::string html;
    std::string pdf;
};

// Each run of unsuitable characters in the computer name becomes one hyphen, even at the end: in
// "Sales & <Ops>" the run " & <" gives one and the final ">" another, hence "Sales-Ops-". In the
// time, ":" and "." become "-" while "+" stays. The "de" row shows an unsupported language falling
// back to "en".
TEST(ReportFileNames, FollowTheComputerTimeAndLanguage) {
    const FileNameCase cases[] = {
        {"PC 01", "2024-05-01T10:20:30.123Z", "en", "Telvora_PC-01_2024-05-01T10-20-30-123_en.html",
         "Telvora_PC-01_2024-05-01T10-20-30-123_en.pdf"},
        {"Sales & <Ops>", "2024-05-01T10:20:30Z", "fr",
         "Telvora_Sales-Ops-_2024-05-01T10-20-30_fr.html",
         "Telvora_Sales-Ops-_2024-05-01T10-20-30_fr.pdf"},
        {"Zürich_PC-2", "2024-05-01T10:20:30+02:00", "de",
         "Telvora_Z-rich_PC-2_2024-05-01T10-20-30+02-00_en.html",
         "Telvora_Z-rich_PC-2_2024-05-01T10-20-30+02-00_en.pdf"},
        // Only a final "Z" goes.
        {"ZZ", "Z2024Z", "en", "Telvora_ZZ_Z2024_en.html", "Telvora_ZZ_Z2024_en.pdf"},
    };
    for (const auto& c : cases) {
        model::AnalysisResult scan;
        scan.computerName = c.computerName;
        scan.finishedAt = c.finishedAt;
        const std::string html = reportFileName(scan, c.language);
        EXPECT_EQ(html, c.html) << c.computerName;
        EXPECT_EQ(pdfFileName(html), c.pdf) << c.computerName;
    }
    // The extension is matched without regard to case and only at the very end, so a name that
    // merely contains ".html" comes back unchanged.
    EXPECT_EQ(pdfFileName("Report.HTML"), "Report.pdf");
    EXPECT_EQ(pdfFileName("Report.html.txt"), "Report.html.txt");
}

// Builds a comparison from the score change and a number of newly added problems. The added
// entries are default-constructed, because these cases depend on how many there are and not on
// their content.
comparison::ScanComparison delta(double value, std::size_t added = 0) {
    comparison::ScanComparison c;
    c.healthScoreDelta = value;
    c.problems.added.resize(added);
    return c;
}

// An empty comparison means there is no earlier scan to compare with, so the expected text ends
// after the counts.
struct SummaryCase {
    std::size_t problems;
    std::size_t ungrouped;
    std::optional<comparison::ScanComparison> comparison;
    bool french;
    std::string expected;
};

// Without new problems, a drop of 4 is still a slight degradation and a drop of 5 is a regression.
// One added problem makes even a drop of 1 a regression. Zero takes the plural in English ("0
// priority problems") but the singular in French ("0 problème prioritaire"), and the two counts
// are inflected separately.
TEST(ExecutiveSummary, CountsAndComparisonSentence) {
    const std::string healthyEn = "No priority issue was detected during this scan. The available "
                                  "checks indicate an overall healthy endpoint.";
    const SummaryCase cases[] = {
        {0, 0, std::nullopt, false, healthyEn},
        // Nothing to report: no comparison sentence, even after a regression.
        {0, 0, delta(-20, 0), false, healthyEn},
        {0, 0, delta(-20, 0), true,
         "Aucun problème prioritaire n’a été détecté pendant ce scan. Les contrôles disponibles "
         "indiquent un poste globalement sain."},
        {1, 1, std::nullopt, false, "1 priority problem and 1 other finding require attention."},
        {1, 1, std::nullopt, true,
         "1 problème prioritaire et 1 autre constat nécessitent une attention."},
        {0, 2, std::nullopt, false, "0 priority problems and 2 other findings require attention."},
        {0, 2, std::nullopt, true,
         "0 problème prioritaire et 2 autres constats nécessitent une attention."},
        {2, 0, delta(3), false,
         "2 priority problems and 0 other findings require attention. Endpoint health improved "
         "since the previous scan."},
        {1, 0, delta(-4), false,
         "1 priority problem and 0 other findings require attention. A slight score degradation "
         "was observed since the previous scan, without a new priority problem."},
        {1, 0, delta(-5), false,
         "1 priority problem and 0 other findings require attention. A regression was detected "
         "since the previous scan."},
        {1, 0, delta(-1, 1), false,
         "1 priority problem and 0 other findings require attention. A regression was detected "
         "since the previous scan."},
        {1, 0, delta(0), true,
         "1 problème prioritaire et 0 autre constat nécessitent une attention. Aucun changement "
         "significatif n’est observé depuis le scan précédent."},
        {3, 1, delta(-2), true,
         "3 problèmes prioritaires et 1 autre constat nécessitent une attention. Une légère "
         "dégradation du score a été observée depuis le scan précédent, sans nouveau problème "
         "prioritaire."},
        {1, 0, delta(7), true,
         "1 problème prioritaire et 0 autre constat nécessitent une attention. L’état du poste "
         "s’est amélioré depuis le scan précédent."},
        {1, 0, delta(-9), true,
         "1 problème prioritaire et 0 autre constat nécessitent une attention. Une régression a "
         "été détectée depuis le scan précédent."},
    };
    // The counts and language are printed on failure because the rows have no name of their own.
    for (const auto& c : cases)
        EXPECT_EQ(executiveSummaryText(c.problems, c.ungrouped, c.comparison, c.french), c.expected)
            << c.problems << "/" << c.ungrouped << (c.french ? " fr" : " en");
}

// The suite runs with TZ=Europe/Paris.
TEST(ReportDateText, MediumDateShortTimeInTheLocalZone) {
    // Paris is two hours ahead of UTC in May, so 10:20 becomes 12:20; seconds are dropped.
    EXPECT_EQ(reportDateText("2024-05-01T10:20:30.123Z", false), "May 1, 2024, 12:20 PM");
    EXPECT_EQ(reportDateText("2024-05-01T10:20:30.123Z", true), "1 mai 2024, 12:20");
    // In December the offset is one hour, which carries 23:05 on the 9th past midnight to 00:05 on
    // the 10th: the date must be taken after the conversion, not before.
    EXPECT_EQ(reportDateText("2024-12-09T23:05:00Z", true), "10 déc. 2024, 00:05");
    // Text that is not a date is returned as it came, and so is an empty string.
    EXPECT_EQ(reportDateText("yesterday", true), "yesterday");
    EXPECT_EQ(reportDateText("", false), "");
}

TEST(ReportWording, SeverityAndSourceNames) {
    EXPECT_EQ(severityLabel("critical", false), "Critical");
    EXPECT_EQ(severityLabel("info", false), "Info");
    EXPECT_EQ(severityLabel("high", true), "Élevée");
    EXPECT_EQ(severityLabel("info", true), "Information");
    // A source without a special name is split at its inner capital and given a leading capital.
    EXPECT_EQ(sourceDisplayName("componentStore", false), "Component Store");
    EXPECT_EQ(sourceDisplayName("storage", false), "Storage");
    EXPECT_EQ(sourceDisplayName("system", false), "System");
    EXPECT_EQ(sourceDisplayName("system", true), "Windows");
    EXPECT_EQ(sourceDisplayName("eventLog", true), "Journal des événements");
    // French has no name of its own for these: the English rule applies.
    EXPECT_EQ(sourceDisplayName("unknown", true), "Unknown");
    // The capital must also work on a letter outside ASCII, which takes more than one byte in
    // UTF-8.
    EXPECT_EQ(sourceDisplayName("écran", false), "Écran");
}

} // namespace
} // namespace telvora::report

/*
 * Exercises savePdfReport() end to end, once with a real Chromium and otherwise with small shell
 * scripts in the browser's place. The fixture supplies the settings, so browser lookup, profile
 * folder and waiting times are under the test's control. The scripts record arguments, fail, or do
 * nothing, and the tests then check the returned path or error text and what is left on disk.
 */
#include "PdfExport.h"
#include "ExecutableSearch.h"
#include "HostTesting.h"
#include "PdfBrowser.h"

#include <gtest/gtest.h>
#include <sstream>

namespace telvora::host {
namespace {

using testing::readFile;
using testing::TemporaryFolder;

class PdfExportTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // The space, "#" and "%" all need escaping in a file URL, so each export in these tests passes
    // through that step.
    std::filesystem::path reports = folder.path() / "Rep #1 %x";
    std::filesystem::path profiles = folder.path() / "profiles";

    // An empty optional plays the part of a machine without a browser. The profile folder lambda
    // captures the fixture, so the settings must not outlive the test.
    PdfExportSettings settingsWith(std::optional<std::filesystem::path> browser) {
        std::filesystem::create_directories(profiles);
        PdfExportSettings settings;
        settings.findBrowser = [browser] { return browser; };
        settings.profileFolder = [this]() -> Result<std::filesystem::path> { return profiles; };
        // Three checks with 10 ms pauses keep the case where no PDF appears short; the defaults
        // are 50 checks and 100 ms.
        settings.readinessChecks = 3;
        settings.readinessPause = std::chrono::milliseconds(10);
        return settings;
    }
    // The script has one fixed path, so a second call in the same test replaces the first browser.
    std::filesystem::path standIn(const std::string& body) {
        const auto path = folder.path() / "browser";
        testing::writeExecutable(path, "#!/bin/sh\n" + body);
        return path;
    }
    // Only valid for exports named "Monthly", since the source file's name is derived from it. The
    // profiles folder itself must exist, which settingsWith() sees to.
    void expectCleanedUp() {
        EXPECT_FALSE(std::filesystem::exists(reports / ".Monthly.source.html"));
        EXPECT_TRUE(std::filesystem::is_empty(profiles)) << "the profile is removed";
    }
};

TEST_F(PdfExportTest, PrintsARealPdfWithChromium) {
    const auto browser = findPdfBrowser();
    if (!browser) GTEST_SKIP() << "no Chromium or Chrome on PATH";
    auto settings = settingsWith(browser);
    // A real browser needs longer than the scripts, so the default waiting times come back.
    settings.readinessChecks = 50;
    settings.readinessPause = std::chrono::milliseconds(100);
    auto saved = savePdfReport(
        reports, "Monthly",
        "<html><body><h1>Telvora health 87</h1><p>Disk nearly full</p></body></html>", settings);
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (reports / "Monthly.pdf").string());
    // A PDF file starts with this marker, so an error page or an empty file would not pass.
    EXPECT_EQ(readFile(*saved).substr(0, 5), "%PDF-");
    expectCleanedUp();
    // The text check is an extra that runs only where pdftotext is installed. The single quotes in
    // the command are needed because the report path contains spaces and "#".
    if (resolveExecutable("pdftotext")) {
        const auto text = folder.path() / "page.txt";
        const std::string command = "pdftotext -f 1 -l 1 '" + *saved + "' '" + text.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_NE(readFile(text).find("Telvora health 87"), std::string::npos) << readFile(text);
    }
}

TEST_F(PdfExportTest, BrowserGetsTheExportFlagsAndAnEscapedFileUrl) {
    const auto log = folder.path() / "arguments";
    // The script logs one argument per line, then strips "--print-to-pdf=" from the matching
    // argument and writes a tiny PDF to the rest, so that the export can succeed.
    const auto browser =
        standIn("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log.string() +
                "'\n"
                "for a in \"$@\"; do case \"$a\" in --print-to-pdf=*) printf '%%PDF-1.4' > "
                "\"${a#--print-to-pdf=}\";; esac; done\n");
    auto saved = savePdfReport(reports, "Monthly.pdf", "<p>x</p>", settingsWith(browser));
    ASSERT_TRUE(saved) << saved.error();
    std::vector<std::string> arguments;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);)
        arguments.push_back(line);
    // Eight fixed flags at the front and three path arguments at the end make 11; further flags
    // may stand between them.
    ASSERT_GE(arguments.size(), 11u);
    const std::vector<std::string> head{"--headless=new",         "--disable-gpu",
                                        "--disable-extensions",   "--disable-background-networking",
                                        "--no-first-run",         "--no-default-browser-check",
                                        "--no-pdf-header-footer", "--allow-file-access-from-files"};
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 8), head);
    const auto count = arguments.size();
    // Only the start of the profile's name is compared; the remainder is left open.
    EXPECT_TRUE(arguments[count - 3].starts_with("--user-data-dir=" +
                                                 (profiles / "telvora-edge-pdf-").string()));
    EXPECT_EQ(arguments[count - 2], "--print-to-pdf=" + (reports / "Monthly.pdf").string());
    EXPECT_EQ(arguments[count - 1], "file:///" + folder.path().relative_path().string() +
                                        "/Rep%20%231%20%25x/.Monthly.source.html");
    expectCleanedUp();
}

TEST_F(PdfExportTest, FailuresCarryTheirTextsAndLeaveNothingBehind) {
    auto none = savePdfReport(reports, "Monthly", "x", settingsWith(std::nullopt));
    EXPECT_EQ(none.error(), "Microsoft Edge was not found. Telvora uses the Windows Edge runtime "
                            "to create a local PDF report.");

    // The browser's error output is trimmed before it joins the message: "  GPU gone  " and its
    // newline end up as "GPU gone".
    auto crashed = savePdfReport(reports, "Monthly", "x",
                                 settingsWith(standIn("printf '  GPU gone  \\n' >&2; exit 3\n")));
    EXPECT_EQ(crashed.error(), "Microsoft Edge could not generate the PDF report: GPU gone");
    expectCleanedUp();

    // An exit code of 0 is not enough; the PDF must be there as well.
    auto silent = savePdfReport(reports, "Monthly", "x", settingsWith(standIn("exit 0\n")));
    EXPECT_EQ(silent.error(),
              "Microsoft Edge completed without creating a readable PDF report at " +
                  (reports / "Monthly.pdf").string() + ".");
    expectCleanedUp();

    // The lookup returns a path, but nothing exists there, so the failure comes from starting the
    // process.
    auto missing =
        savePdfReport(reports, "Monthly", "x", settingsWith(folder.path() / "no-browser"));
    EXPECT_EQ(missing.error(),
              "Unable to start Microsoft Edge PDF export: No such file or directory");
    expectCleanedUp();
}

} // namespace
} // namespace telvora::host

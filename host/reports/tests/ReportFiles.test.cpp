/*
 * Runs the listing, opening and saving of reports against real files in a temporary folder. HOME
 * and PATH are replaced for the length of a scope, so the downloads directory and the desktop
 * opener are the test's own. The opener is a shell script that writes its argument to a file,
 * which the tests then read back.
 */
#include "ReportFiles.h"
#include "HostTesting.h"
#include "ReportDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace telvora::host {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Replaces an environment variable for one test.
class ScopedVariable {
public:
    // The old value is copied before the change, because the pointer from getenv may stop being
    // valid after setenv. An empty optional removes the variable, which is different from setting
    // it to empty text.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty.
    ~ScopedVariable() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // The pointer is kept, not the text, so the name must outlive this object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> saved_;
};

class ReportFilesTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path reports = folder.path() / "Downloads" / "Telvora Reports";

    // Explicit ages make the sort order independent of how quickly the files were written.
    void setModified(const std::filesystem::path& file, int secondsAgo) {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(secondsAgo));
    }
    // A desktop opener that records what it was asked to open.
    std::filesystem::path installOpener() {
        const auto bin = folder.path() / "bin";
        // Written aside and moved in, so the file never appears half written.
        const std::string opened = (folder.path() / "opened").string();
        // The final move uses the absolute /bin/mv, so the script still works when PATH holds only
        // this folder.
        testing::writeExecutable(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened +
                                                       ".part' && /bin/mv '" + opened + ".part' '" +
                                                       opened + "'\n");
        return bin;
    }
    // The opener may still be running when the call under test returns, so this waits for its file
    // before reading it.
    std::string opened() {
        testing::eventually([&] { return std::filesystem::exists(folder.path() / "opened"); });
        return readFile(folder.path() / "opened");
    }
};

TEST_F(ReportFilesTest, DirectoryComesFromTheProfile) {
    {
        // The inner scope ends before HOME is removed below, so each replacement restores what it
        // found.
        ScopedVariable home("HOME", folder.path().string());
        EXPECT_EQ(*reportDirectory(), reports);
    }
    ScopedVariable home("HOME", std::nullopt);
    EXPECT_EQ(reportDirectory().error(), "Unable to resolve the Windows user profile.");
}

TEST_F(ReportFilesTest, ListingShowsOnlyVisiblePdfAndHtmlFilesNewestFirst) {
    auto empty = listReports(reports);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->dump(), "[]");
    EXPECT_FALSE(std::filesystem::exists(reports)) << "listing never creates the directory";

    writeFile(reports / "old.pdf", "%PDF-1");
    // The capital letters check that the extension is matched in any case and reported in lower
    // case.
    writeFile(reports / "new.HTML", "<html>");
    writeFile(reports / "Notes.TXT", "x");
    writeFile(reports / "scan.htm", "x");
    writeFile(reports / ".hidden.html", "x");
    writeFile(reports / ".r.source.html", "x");
    // A directory with a report's extension must not be listed.
    std::filesystem::create_directories(reports / "folder.pdf");
    writeFile(folder.path() / "target.pdf", "%PDF-2");
    std::filesystem::create_symlink(folder.path() / "target.pdf", reports / "link.pdf");
    // The link gets its target's age of 600 seconds, which places it between new.HTML at 10 and
    // old.pdf at 3600.
    setModified(folder.path() / "target.pdf", 600);
    setModified(reports / "old.pdf", 3600);
    setModified(reports / "new.HTML", 10);

    auto listed = listReports(reports);
    ASSERT_TRUE(listed) << listed.error();
    std::vector<std::string> names;
    for (const auto& entry : *listed)
        names.push_back(entry["fileName"]);
    // A link to a regular file is listed like the file (metadata follows the link).
    EXPECT_EQ(names, (std::vector<std::string>{"new.HTML", "link.pdf", "old.pdf"}));
    const auto& newest = (*listed)[0];
    std::vector<std::string> keys;
    for (const auto& item : newest.items())
        keys.push_back(item.key());
    // The key order is part of the expected result, which is why the listing uses ordered_json.
    EXPECT_EQ(keys, (std::vector<std::string>{"fileName", "path", "extension", "sizeBytes",
                                              "modifiedAtMs"}));
    EXPECT_EQ(newest["path"], (reports / "new.HTML").string());
    EXPECT_EQ(newest["extension"], ".html");
    // "<html>" is six bytes long.
    EXPECT_EQ(newest["sizeBytes"], 6);
    EXPECT_GT(newest["modifiedAtMs"].get<std::uint64_t>(),
              (*listed)[2]["modifiedAtMs"].get<std::uint64_t>());

    // A path that exists but is no directory is an error, unlike an absent one, which lists as
    // empty.
    writeFile(folder.path() / "plain-file", "x");
    EXPECT_EQ(listReports(folder.path() / "plain-file").error(),
              "Unable to read the Telvora report directory: Not a directory");
}

TEST_F(ReportFilesTest, OpeningRefusesEverythingOutsideTheDirectory) {
    writeFile(reports / "inside.pdf", "%PDF");
    writeFile(folder.path() / "outside.pdf", "%PDF");
    writeFile(folder.path() / "Telvora Reports-old" / "x.pdf", "%PDF");
    // The link lies inside the reports folder but leads out of it, so only its resolved target
    // gives it away.
    std::filesystem::create_symlink(folder.path() / "outside.pdf", reports / "escape.pdf");
    const std::string refusal = "The selected file is outside the Telvora report directory.";
    // Two steps up from "Downloads/Telvora Reports" is the temporary folder, so the second path
    // names the same outside.pdf as the first.
    for (const auto& path :
         {folder.path() / "outside.pdf", reports / ".." / ".." / "outside.pdf",
          reports / "escape.pdf", folder.path() / "Telvora Reports-old" / "x.pdf"}) {
        auto outcome = openReport(reports, path.string());
        ASSERT_FALSE(outcome) << path;
        EXPECT_EQ(outcome.error(), refusal) << path;
    }
    // A missing file cannot be resolved, so this error comes before the inside check.
    EXPECT_EQ(openReport(reports, (reports / "gone.pdf").string()).error(),
              "Unable to resolve the selected report: No such file or directory");
    EXPECT_EQ(openReport(folder.path() / "missing", (reports / "inside.pdf").string()).error(),
              "Unable to resolve the Telvora report directory: No such file or directory");

    const auto bin = installOpener();
    // The test's opener comes first in PATH, ahead of one the system may have.
    ScopedVariable path("PATH", bin.string() + ":/usr/bin:/bin");
    ASSERT_TRUE(openReport(reports, (reports / "." / "inside.pdf").string()));
    // The request contained a "." part, but the opener receives the canonical path.
    EXPECT_EQ(opened(), std::filesystem::canonical(reports / "inside.pdf").string());
}

TEST_F(ReportFilesTest, OpeningTheFolderCreatesIt) {
    const auto bin = installOpener();
    {
        ScopedVariable path("PATH", bin.string());
        ASSERT_TRUE(openReportsFolder(reports));
        EXPECT_TRUE(std::filesystem::is_directory(reports));
        // Unlike a single report, the folder is passed on as given, without resolving it.
        EXPECT_EQ(opened(), reports.string());
    }
    // This folder does not exist, so no opener is found and the launch itself fails. The reports
    // folder is already there from the first half, so creating it succeeds again.
    ScopedVariable path("PATH", (folder.path() / "empty-bin").string());
    EXPECT_EQ(openReportsFolder(reports).error(),
              "Unable to open the Telvora report directory: No such file or directory");
}

TEST_F(ReportFilesTest, SavingHtmlWritesTheNormalisedNameAndReplacesOldFiles) {
    auto saved = saveHtmlReport(reports, "Rapport d'été 2024", "<p>é</p>");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (reports / "Rapport-d-t-2024.html").string());
    EXPECT_EQ(readFile(*saved), "<p>é</p>");
    // The same request gives the same normalised name, so the second text replaces the first.
    ASSERT_TRUE(saveHtmlReport(reports, "Rapport d'été 2024", "second"));
    EXPECT_EQ(readFile(*saved), "second");

    // A directory occupies the target name, so creating the folder succeeds and only the write
    // fails.
    std::filesystem::create_directories(reports / "taken.html");
    EXPECT_EQ(saveHtmlReport(reports, "taken", "x").error(),
              "Unable to write Telvora report: Is a directory");
    // A plain file stands where a parent directory is needed, so the failure comes before the
    // write.
    writeFile(folder.path() / "blocker", "x");
    EXPECT_EQ(saveHtmlReport(folder.path() / "blocker" / "r", "a", "x").error(),
              "Unable to create the Telvora report directory: Not a directory");
}

} // namespace
} // namespace telvora::host

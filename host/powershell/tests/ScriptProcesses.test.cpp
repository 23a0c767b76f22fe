#include "HostTesting.h"
#include "ScanRun.h"
#include "ScriptRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace telvora::host {
namespace {

using testing::TemporaryFolder;

class ScriptProcessesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::installPowerShellStandIn(); }

    std::filesystem::path script(const std::string& name, const std::string& body) {
        const auto path = folder.path() / name;
        testing::writeFile(path, body);
        return path;
    }

    struct Scan {
        Result<std::string> outcome;
        std::vector<ProgressLine> progress;
    };
    Scan scan(const std::filesystem::path& path, std::string_view target = "localhost") {
        std::vector<ProgressLine> progress;
        // The sink runs on the reader thread. When a run completes, that thread is joined before
        // runScanScript returns, so the vector is filled without a lock.
        auto outcome = runScanScript(path, target,
                                     [&](const ProgressLine& line) { progress.push_back(line); });
        return {std::move(outcome), std::move(progress)};
    }

    TemporaryFolder folder;
};

TEST_F(ScriptProcessesTest, StreamedScanReportsProgressAndReturnsTheWholeOutputUntrimmed) {
    // The line with x as its number counts as ordinary text and is dropped on success, like the
    // warning. The last progress line has no line feed and is delivered when the stream ends.
    const auto runner = script("run-scan.ps1", R"(
P=__TELVORA_PROGRESS__
printf '%s|1|3|system\n' $P >&2
printf 'a warning that is dropped on success\n' >&2
printf '%s|2|3|Windows|Update\r\n' $P >&2
printf '%s|x|3|cpu\n' $P >&2
printf '%s|+3|3|cpu' $P >&2
printf '  {"computerName":"%s","args":%d}\n\n' "$2" $#
)");
    auto [outcome, progress] = scan(runner, "");
    ASSERT_TRUE(outcome) << outcome.error();
    // The empty target arrived as localhost. The count of 2 is the parameter name and its value,
    // as the script does not see the fixed head.
    EXPECT_EQ(*outcome, "  {\"computerName\":\"localhost\",\"args\":2}\n\n");
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].collector, "system");
    EXPECT_EQ(progress[1].collector, "Windows|Update") << "CR of CRLF removed, bars kept";
    EXPECT_EQ(progress[1].index, 2u);
    EXPECT_EQ(progress[2].index, 3u) << "last line without terminator still counts";
    EXPECT_EQ(progress[2].collector, "cpu");
}

TEST_F(ScriptProcessesTest, FailedScanJoinsTheNonBlankOrdinaryLines) {
    struct Case {
        std::string body;
        std::string expected;
    };
    // In the third case the valid progress line goes to the sink and the blank line is dropped,
    // while the malformed progress line stays in the text. The spaces around "first" survive
    // because lines are not trimmed; only the carriage return before the line feed goes.
    const std::vector<Case> cases{
        {"exit 1\n", "Telvora scan failed: "},
        {"printf '   \\n\\n\\t\\n' >&2; exit 2\n", "Telvora scan failed: "},
        {"printf '__TELVORA_PROGRESS__|1|2|cpu\\n  first "
         "\\n\\n__TELVORA_PROGRESS__|x|2|cpu\\nlast\\r\\n' >&2;"
         " echo '{}' ; exit 3\n",
         "Telvora scan failed:   first \n__TELVORA_PROGRESS__|x|2|cpu\nlast"},
        {"printf 'bad \\377\\376 bytes\\n' >&2; exit 4\n",
         "Telvora scan failed: bad \xEF\xBF\xBD\xEF\xBF\xBD bytes"},
    };
    for (const auto& c : cases) {
        auto [outcome, progress] = scan(script("failing.ps1", c.body));
        ASSERT_FALSE(outcome) << c.body;
        EXPECT_EQ(outcome.error(), c.expected) << c.body;
    }
}

TEST_F(ScriptProcessesTest, InvalidUtf8OutputIsReplacedNotRejected) {
    // Octal 303 251 is a valid two-byte character and passes unchanged. 300 257 is an overlong
    // form and gives two replacement characters; 355 240 200 encodes a surrogate and gives three,
    // one for each byte.
    auto [outcome, progress] =
        scan(script("bytes.ps1", "printf 'caf\\303\\251 \\300\\257 \\355\\240\\200 end'\n"));
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(*outcome,
              "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(ScriptProcessesTest, TwentyMegabytesOnBothPipesAtOnceDoNotDeadlock) {
    // Each stream carries 20 MiB, far more than a pipe holds, so the child would block for good if
    // one stream were read only after the other had ended.
    const auto loud = script("loud.ps1", R"(
head -c 20971520 /dev/zero | tr '\0' 'o' &
head -c 20971520 /dev/zero | tr '\0' 'e' >&2
wait
)");
    auto run = runScriptToCompletion(loud.string(), {});
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exitCode, 0);
    EXPECT_EQ(run->standardOutput.size(), 20971520u);
    EXPECT_EQ(run->standardError.size(), 20971520u);
    EXPECT_EQ(run->standardOutput.find_first_not_of('o'), std::string::npos);

    // The scan drains the pipes with its own reader thread, so it needs its own check.
    auto [outcome, progress] = scan(loud);
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(outcome->size(), 20971520u);
}

TEST_F(ScriptProcessesTest, RunToCompletionPassesArgumentsEnvironmentAndLowersPriority) {
    // The spaces in the file name and in "PC 01" show that an argument is not split on its way.
    // The read would add text to the output if the child found a line on its standard input.
    const auto echo = script("echo args.ps1", R"(
for a in "$@"; do printf '[%s]' "$a"; done
printf ' env=%s nice=%s' "$TELVORA_REMEDIATION_PROGRESS_FILE" "`nice`"
read -r anything && printf ' stdin-had-data'
printf 'to stderr' >&2
exit 5
)");
    auto run = runScriptToCompletion(echo.string(), {"-TargetComputerName", "PC 01", "-DryRun"},
                                     {{"TELVORA_REMEDIATION_PROGRESS_FILE", "/x/progress.json"}});
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exitCode, 5);
    errno = 0;
    const int ownNice = ::getpriority(PRIO_PROCESS, 0);
    // The child should run ten nice steps below this process, with 19 as the ceiling: from 0 it
    // gets 10, from 12 it gets 19.
    EXPECT_EQ(run->standardOutput,
              "[-TargetComputerName][PC 01][-DryRun] env=/x/progress.json nice=" +
                  std::to_string(std::min(ownNice + 10, 19)));
    EXPECT_EQ(run->standardError, "to stderr");
}

TEST_F(ScriptProcessesTest, StartFailuresAndInvalidPaths) {
    const char* saved = std::getenv("TELVORA_POWERSHELL");
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TELVORA_POWERSHELL", (folder.path() / "no-such-powershell").c_str(), 1);
    // Both results are collected while the setting points nowhere and are checked after it is put
    // back, so a failed assertion cannot leave the wrong path to later tests.
    auto outcome = scan(script("run-scan.ps1", "exit 0\n")).outcome;
    auto run = runScriptToCompletion((folder.path() / "run-scan.ps1").string(), {});
    ::setenv("TELVORA_POWERSHELL", previous.c_str(), 1);

    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error(), "Failed to run PowerShell: No such file or directory");
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error(), "No such file or directory");

    // The path is refused before a child is started, so the script need not exist.
    auto invalid = scan(std::filesystem::path("/tmp/\xff/run-scan.ps1")).outcome;
    ASSERT_FALSE(invalid);
    EXPECT_EQ(invalid.error(), "Invalid PowerShell script path.");
}

} // namespace
} // namespace telvora::host

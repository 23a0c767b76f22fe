/*
 * Checks where a saved scan goes and what can be read back from it. Saving writes the full result
 * under a latest key chosen by the target name and adds a summary entry to a history list kept by
 * computer; the overview of computers is drawn from those histories. Tests on damaged or older
 * data plant raw text under these keys and look at the keys again afterwards, because some reads
 * also delete or rewrite what they find.
 */
#include "ScanHistory.h"
#include "RecordedBy.h"
#include "StoreFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace telvora::host {
namespace {

using testing::analysisResult;
using testing::StoreFixture;

std::vector<std::string> scanIdsOf(const StoreJson& history) {
    std::vector<std::string> ids;
    for (const auto& entry : history)
        ids.push_back(entry.at("scanId").get<std::string>());
    return ids;
}

// Gives a time m minutes after midnight, for m from 0 to 1439; 75 becomes 01:15. Both parts are
// padded to two digits, so the texts sort in the same order as the times.
std::string minute(int m) {
    return "2024-05-01T" + std::string(m / 60 < 10 ? "0" : "") + std::to_string(m / 60) + ":" +
           (m % 60 < 10 ? "0" : "") + std::to_string(m % 60) + ":00.000Z";
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. On failure
// the test goes on with an empty array, which the callers' size checks then report.
StoreJson history(StoreFixture& fixture, const std::string& computer) {
    auto listed = fixture.store->listScanHistory(computer);
    EXPECT_TRUE(listed) << listed.error();
    return listed ? *listed : StoreJson::array();
}

TEST(ScanHistory, LocalNamesShareTheLocalhostLatestKey) {
    StoreFixture fixture;
    // A target of nothing but blanks also means the local computer. Each pass saves a newer scan,
    // and the single latest key shows that it overwrote the one before.
    const std::vector<std::string> names{"LocalHost ", ".", "127.0.0.1", " \t"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE("target \"" + names[i] + "\"");
        const std::string id = "scan-" + std::to_string(i);
        ASSERT_TRUE(fixture.store->saveScan(analysisResult(id, names[i], "PC-1", minute(int(i)))));
        EXPECT_EQ(fixture.rawKeys("telvora.scan.latest."),
                  std::vector<std::string>{"telvora.scan.latest.localhost"});
        for (const char* asked : {"localhost", "127.0.0.1", " LOCALHOST"}) {
            auto latest = fixture.store->loadLatestScan(asked);
            // Two things are checked here: that the read did not fail, and that it found a scan. A
            // computer without a usable scan is a successful read with no value.
            ASSERT_TRUE(latest && latest->has_value()) << asked;
            EXPECT_EQ((**latest)["scanId"], id);
        }
    }
}

// The two keys of a local scan use different names. The latest scan is filed under localhost, but
// the history goes under the name the computer reported, trimmed and lower-cased. The entry itself
// keeps both names exactly as given, blanks included.
TEST(ScanHistory, LocalScanKeepsItsHistoryUnderTheReportedName) {
    StoreFixture fixture;
    ASSERT_TRUE(fixture.store->saveScan(
        analysisResult("scan-1", "localhost", " PC-Office-07 ", minute(1))));
    EXPECT_TRUE(fixture.rawRead("telvora.scan.latest.localhost"));
    EXPECT_EQ(fixture.rawKeys("telvora.scan.history."),
              std::vector<std::string>{"telvora.scan.history.pc-office-07"});
    const auto entries = history(fixture, "PC-OFFICE-07");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["targetComputerName"], "localhost");
    EXPECT_EQ(entries[0]["computerName"], " PC-Office-07 ");
}

TEST(ScanHistory, EntrySummarisesTheResult) {
    StoreJson result = analysisResult("scan-9", "pc-2", "PC-2", minute(9));
    // Of the four signals two are warnings and one is critical; the ok one counts only towards
    // signalCount.
    result["signals"] = StoreJson::parse(R"([{"id":"a","status":"warning"},
        {"id":"b","status":"critical"},{"id":"c","status":"warning"},{"id":"d","status":"ok"}])");
    result["diagnoses"] = StoreJson::parse(R"([{"id":"diagnosis.x"},{"id":"diagnosis.y"}])");
    // The extra fields of the first problem, summary and relatedDiagnoses, must not reach the
    // entry, which keeps id, title, severity and confidence.
    result["problems"] = StoreJson::parse(
        R"([{"id":"problem.b","title":"B","summary":"s","severity":"high","confidence":72.5,
             "relatedDiagnoses":[]},{"id":"problem.a","title":"A","severity":"low","confidence":40}])");
    // The duration is not worked out from the two times: the start of 09:00 lies after the finish
    // of 00:09, yet the entry says 60000.
    EXPECT_EQ(buildHistoryEntry(result, false), StoreJson::parse(R"({
        "schemaVersion":"1.0","scanId":"scan-9","targetComputerName":"pc-2","computerName":"PC-2",
        "startedAt":"2024-05-01T09:00:00.000Z","finishedAt":"2024-05-01T00:09:00.000Z",
        "durationMs":60000,"healthScore":88,"problemCount":2,"diagnosisCount":2,"signalCount":4,
        "warningSignalCount":2,"criticalSignalCount":1,
        "problems":[{"id":"problem.b","title":"B","severity":"high","confidence":72.5},
                    {"id":"problem.a","title":"A","severity":"low","confidence":40}]})"));
}

TEST(ScanHistory, SameScanIdTwiceLeavesOneEntryTheNewer) {
    StoreFixture fixture;
    auto scan = analysisResult("scan-1", "pc-1", "PC-1", minute(1));
    ASSERT_TRUE(fixture.store->saveScan(scan));
    // Only the score changes, so it tells which of the two saves the remaining entry came from.
    scan["healthScore"] = 42;
    ASSERT_TRUE(fixture.store->saveScan(scan));
    const auto entries = history(fixture, "pc-1");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["healthScore"], 42);
}

TEST(ScanHistory, KeepsTheThirtyNewestNewestFirst) {
    StoreFixture fixture;
    // Saved out of time order: the history is sorted by finish time, not by arrival.
    std::vector<int> minutes(31);
    // Since 17 and 31 share no factor, this yields each minute from 0 to 30 once in a mixed order:
    // 0, 17, 3, 20, 6 and so on.
    for (int i = 0; i < 31; ++i)
        minutes[std::size_t(i)] = (i * 17) % 31;
    for (int m : minutes)
        ASSERT_TRUE(fixture.store->saveScan(
            analysisResult("scan-" + std::to_string(m), "pc-1", "PC-1", minute(m))));
    std::vector<std::string> expected;
    // Minute 0 is missing here because it is the oldest of 31 scans and the history holds 30.
    for (int m = 30; m >= 1; --m)
        expected.push_back("scan-" + std::to_string(m));
    EXPECT_EQ(scanIdsOf(history(fixture, "pc-1")), expected);
    // The stored list is cut to the limit too, not just the list handed to the caller.
    EXPECT_EQ(StoreJson::parse(*fixture.rawRead("telvora.scan.history.pc-1")).size(), 30u);
}

TEST(ScanHistory, ScanWithoutCompletedCollectorsReplacesLatestButAddsNoHistory) {
    StoreFixture fixture;
    ASSERT_TRUE(fixture.store->saveScan(analysisResult("good", "pc-1", "PC-1", minute(1))));
    // The empty scan finishes later than the good one, so it would head the history if it were
    // added. As the latest scan it does count, even though no collector completed.
    auto empty = analysisResult("empty", "pc-1", "PC-1", minute(2));
    empty["runtime"] = {{"expectedCollectorCount", 20}, {"completedCollectorCount", 0}};
    ASSERT_TRUE(fixture.store->saveScan(empty));
    EXPECT_EQ((**fixture.store->loadLatestScan("pc-1"))["scanId"], "empty");
    EXPECT_EQ(scanIdsOf(history(fixture, "pc-1")), std::vector<std::string>{"good"});
}

TEST(ScanHistory, InvalidLatestRecordIsDeletedOnReadUnparseableOneIsKept) {
    struct Case {
        const char* name;
        std::string stored;
        // Says whether the key is still there after the read. Text that parses but is no valid
        // scan of this computer is deleted; text that does not parse stays as it is.
        bool keyKept;
    };
    const auto other = analysisResult("s", "PC-2", "PC-2", minute(1)).dump();
    auto wrongVersion = analysisResult("s", "pc-1", "PC-1", minute(1));
    wrongVersion["schemaVersion"] = "2.0";
    auto noScanId = analysisResult("", "pc-1", "PC-1", minute(1));
    const std::vector<Case> cases{{"target of another computer", other, false},
                                  {"other schema version", wrongVersion.dump(), false},
                                  {"empty scanId", noScanId.dump(), false},
                                  {"an array", "[1]", false},
                                  {"not JSON", "{\"scanId\":", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture fixture;
        fixture.rawWrite("telvora.scan.latest.pc-1", c.stored);
        auto latest = fixture.store->loadLatestScan("PC-1");
        // None of these cases is an error for the caller; each reads as no scan.
        ASSERT_TRUE(latest) << latest.error();
        EXPECT_FALSE(latest->has_value());
        EXPECT_EQ(fixture.rawRead("telvora.scan.latest.pc-1").has_value(), c.keyKept);
    }
}

TEST(ScanHistory, HistoryOfAnEarlierVersionIsMigratedFromTheLatestScan) {
    StoreFixture fixture;
    fixture.rawWrite("telvora.scan.latest.pc-1",
                     analysisResult("old", "pc-1", "PC-1", minute(5)).dump());
    // An object is valid JSON but no list, so reading the history builds an entry from the latest
    // scan and writes it back. The raw read below checks that the new list was stored and not
    // merely returned.
    fixture.rawWrite("telvora.scan.history.pc-1", R"({"not":"an array"})");
    EXPECT_EQ(scanIdsOf(history(fixture, "pc-1")), std::vector<std::string>{"old"});
    const auto stored = StoreJson::parse(*fixture.rawRead("telvora.scan.history.pc-1"));
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(scanIdsOf(stored), std::vector<std::string>{"old"});

    // Unparseable history is read as empty and left alone; an unusable latest scan
    // is not migrated.
    fixture.rawWrite("telvora.scan.history.pc-2", "[{");
    // This latest scan would be good enough to migrate, so the empty result for pc-2 comes from
    // the unparseable history alone.
    fixture.rawWrite("telvora.scan.latest.pc-2",
                     analysisResult("x", "pc-2", "PC-2", minute(5)).dump());
    // With no completed collector a latest scan gives no entry, just as when it is saved, and the
    // read creates no history key for pc-3.
    auto unusable = analysisResult("y", "pc-3", "PC-3", minute(5));
    unusable["runtime"]["completedCollectorCount"] = 0;
    fixture.rawWrite("telvora.scan.latest.pc-3", unusable.dump());
    EXPECT_TRUE(history(fixture, "pc-2").empty());
    EXPECT_EQ(fixture.rawRead("telvora.scan.history.pc-2"), "[{");
    EXPECT_TRUE(history(fixture, "pc-3").empty());
    EXPECT_FALSE(fixture.rawRead("telvora.scan.history.pc-3"));
}

TEST(ScanHistory, InvalidEntriesAreSkippedAndDroppedAtTheNextWrite) {
    StoreFixture fixture;
    StoreJson valid = buildHistoryEntry(analysisResult("valid", "pc-1", "PC-1", minute(3)), false);
    // Each copy breaks one rule: a score stored as text, a missing problems list, an empty start
    // time. Their own scan ids would show in the result if one got through.
    StoreJson textScore = valid, noProblems = valid, emptyStart = valid;
    textScore["scanId"] = "text-score";
    textScore["healthScore"] = "88";
    noProblems["scanId"] = "no-problems";
    noProblems.erase("problems");
    emptyStart["scanId"] = "empty-start";
    emptyStart["startedAt"] = "";
    const StoreJson stored = {textScore, 7, valid, noProblems, emptyStart, nullptr};
    fixture.rawWrite("telvora.scan.history.pc-1", stored.dump());
    EXPECT_EQ(scanIdsOf(history(fixture, "pc-1")), std::vector<std::string>{"valid"});
    // Reading skips the bad elements but does not rewrite the list, so the six stored ones are
    // still there until the save below.
    EXPECT_EQ(StoreJson::parse(*fixture.rawRead("telvora.scan.history.pc-1")).size(), 6u);

    ASSERT_TRUE(fixture.store->saveScan(analysisResult("new", "pc-1", "PC-1", minute(4))));
    EXPECT_EQ(scanIdsOf(StoreJson::parse(*fixture.rawRead("telvora.scan.history.pc-1"))),
              (std::vector<std::string>{"new", "valid"}));
}

TEST(ScanHistory, ComputersAreListedMostRecentFirst) {
    StoreFixture fixture;
    auto withProblem = analysisResult("b-2", "pc-b", "PC-B", minute(20));
    // The problem has neither severity nor confidence, and the scan is still accepted and the
    // problem counted.
    withProblem["problems"] = StoreJson::parse(R"([{"id":"problem.x","title":"X"}])");
    ASSERT_TRUE(fixture.store->saveScan(analysisResult("a-1", "pc-a", "PC-A", minute(10))));
    ASSERT_TRUE(fixture.store->saveScan(analysisResult("b-1", "pc-b", "PC-B", minute(5))));
    ASSERT_TRUE(fixture.store->saveScan(withProblem));
    // Keys without a computer, or with only invalid entries, give no row.
    fixture.rawWrite("telvora.scan.history.  ", "[]");
    fixture.rawWrite("telvora.scan.history.pc-c", R"([{"scanId":"broken"}])");

    auto computers = fixture.store->listHistoryComputers();
    ASSERT_TRUE(computers) << computers.error();
    // Each row names who recorded its latest scan: this process's account and computer.
    for (auto& row : *computers) {
        // Account and computer differ from one machine to the next, so the field is compared here
        // and then removed to let the fixed text below match.
        EXPECT_EQ(row["recordedBy"], recordedByThisProcess());
        row.erase("recordedBy");
    }
    EXPECT_EQ(*computers, StoreJson::parse(R"([
        {"computerName":"PC-B","latestScore":88,"latestFinishedAt":"2024-05-01T00:20:00.000Z",
         "scanCount":2,"problemCount":1},
        {"computerName":"PC-A","latestScore":88,"latestFinishedAt":"2024-05-01T00:10:00.000Z",
         "scanCount":1,"problemCount":0}])"));
}

TEST(ScanHistory, TheSimulatorsMarkIsKeptBesideTheScanItsEntryAndItsComputer) {
    StoreFixture fixture;
    const auto simulated = analysisResult("sim-1", "pc-1", "PC-1", minute(1));
    const auto real = analysisResult("real-1", "pc-2", "PC-2", minute(2));
    ASSERT_TRUE(fixture.store->saveScan(simulated, true));
    ASSERT_TRUE(fixture.store->saveScan(real));

    // The stored scan is the analysis result as given; the mark is in its own column.
    EXPECT_EQ(StoreJson::parse(*fixture.rawRead("telvora.scan.latest.pc-1")), simulated);
    EXPECT_EQ((**fixture.store->loadLatestScan("pc-1")), simulated);
    EXPECT_TRUE(fixture.rawSimulated("telvora.scan.latest.pc-1"));
    EXPECT_FALSE(fixture.rawSimulated("telvora.scan.latest.pc-2"));

    auto marked = history(fixture, "PC-1");
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0]["simulated"], true);
    // The store adds recordedBy when it saves, while buildHistoryEntry does not set it, so it has
    // to go before the two are compared.
    marked[0].erase("recordedBy");
    EXPECT_EQ(marked[0], buildHistoryEntry(simulated, true));
    auto unmarked = history(fixture, "PC-2")[0];
    unmarked.erase("recordedBy");
    EXPECT_EQ(unmarked, buildHistoryEntry(real, false));
    EXPECT_FALSE(history(fixture, "PC-2")[0].contains("simulated"));
    const auto computers = *fixture.store->listHistoryComputers();
    // PC-2 comes first because its scan is one minute newer. A real scan has no simulated field at
    // all, neither in its entry nor in its row.
    EXPECT_EQ(computers[0]["computerName"], "PC-2");
    EXPECT_FALSE(computers[0].contains("simulated"));
    EXPECT_EQ(computers[1]["simulated"], true);

    // Asked by scan id: the latest row's mark, an older entry's, and unknown scans.
    ASSERT_TRUE(fixture.store->saveScan(analysisResult("real-2", "pc-1", "PC-1", minute(3))));
    EXPECT_FALSE(fixture.rawSimulated("telvora.scan.latest.pc-1")) << "a real rescan clears it";
    // A scan the store does not know, and an object without a scan id, are answered with false and
    // not with an error.
    const struct {
        StoreJson scan;
        bool simulated;
    } asked[] = {
        {simulated, true},
        {analysisResult("real-2", "pc-1", "PC-1", minute(3)), false},
        {real, false},
        {analysisResult("never-stored", "pc-1", "PC-1", minute(4)), false},
        {StoreJson::object(), false},
    };
    for (const auto& one : asked) {
        auto answer = fixture.store->isStoredScanSimulated(one.scan);
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(*answer, one.simulated) << one.scan.dump();
    }
}

TEST(ScanHistory, ResultThatCouldNotBeReadBackIsRefused) {
    StoreFixture fixture;
    // Without a target there is no name to file the latest scan under. The refusal must come
    // before any write, so neither a latest nor a history key may exist afterwards.
    auto noTarget = analysisResult("s", "pc-1", "PC-1", minute(1));
    noTarget.erase("target");
    auto saved = fixture.store->saveScan(noTarget);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().back(), '.');
    EXPECT_TRUE(fixture.rawKeys("telvora.scan.").empty());
}

} // namespace
} // namespace telvora::host

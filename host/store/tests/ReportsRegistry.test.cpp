/*
 * Checks how the store keeps two kinds of list: the records of report files and the remediation
 * sessions of each computer. Some tests save through the store and read back. Others plant raw
 * JSON under a storage key with rawWrite, so that damaged data reaches the reading code without
 * passing the checks made on saving. Record building, the path key and the join with a list of
 * files are called directly, without a store.
 */
#include "ReportsRegistry.h"
#include "RemediationSessions.h"
#include "StoreFixture.h"

#include <gtest/gtest.h>

namespace telvora::host {
namespace {

using testing::analysisResult;
using testing::StoreFixture;

// The finish time becomes the record's createdAt, which the registry sorts by, so a test sets the
// order of its records through this argument.
StoreJson recordAt(const std::string& path, const std::string& finishedAt) {
    return buildReportRecord(
        path, analysisResult("scan-" + finishedAt, "pc-01", "PC-01", finishedAt), "en", false);
}

std::vector<std::string> paths(const StoreJson& records) {
    std::vector<std::string> result;
    for (const auto& record : records)
        result.push_back(record["path"].get<std::string>());
    return result;
}

TEST(ReportsRegistry, RecordsTheScanContextOfAReport) {
    auto result = analysisResult("scan-1", "pc-01", "PC-01", "2024-05-01T10:20:30.123Z");
    result["problems"] = StoreJson::array({StoreJson::object(), StoreJson::object()});
    StoreFixture fixture;
    // The path and file name are kept as spelled, while format is the lower-cased extension. The
    // name is found after a backslash here and after a slash in the checks below.
    auto record =
        fixture.store->recordReport("C:\\Users\\Zoé\\Downloads\\Telvora\\a.HTML", result, "fr");
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(*record, (StoreJson{{"schemaVersion", "1.0"},
                                  {"path", "C:\\Users\\Zoé\\Downloads\\Telvora\\a.HTML"},
                                  {"fileName", "a.HTML"},
                                  {"format", "html"},
                                  {"computerName", "PC-01"},
                                  {"targetComputerName", "pc-01"},
                                  {"scanId", "scan-1"},
                                  {"healthScore", 88},
                                  {"problemCount", 2},
                                  {"createdAt", "2024-05-01T10:20:30.123Z"},
                                  {"locale", "fr"}}));
    EXPECT_EQ(buildReportRecord("/home/u/r.pdf/", result, "de", false)["fileName"], "r.pdf");
    EXPECT_EQ(buildReportRecord("/home/u/r.pdf", result, "de", false)["format"], "pdf");
    // A locale of de is stored as en, whereas fr above is kept.
    EXPECT_EQ(buildReportRecord("r.pdf", result, "de", false)["locale"], "en");
    EXPECT_EQ(*fixture.store->readReportsRegistry(), StoreJson::array({*record}));

    // The report of a simulated scan says so; the record of a real one is as it always was.
    auto simulated = fixture.store->recordReport("/home/u/sim.pdf", result, "en", true);
    ASSERT_TRUE(simulated) << simulated.error();
    EXPECT_EQ((*simulated)["simulated"], true);
    EXPECT_FALSE(record->contains("simulated"));
    const auto registry = fixture.store->readReportsRegistry();
    ASSERT_TRUE(registry);
    // Both records have the same createdAt, so this also fixes the tie: the one recorded last
    // comes first.
    EXPECT_EQ(*registry, StoreJson::array({*simulated, *record}));
}

// Two spellings of one Windows path must not give two rows. The key is trimmed, lower-cased and
// written with backslashes, so both paths become c:\reports\a.pdf and the second save replaces the
// first.
TEST(ReportsRegistry, OneRecordPerPathKeyTheNewerKept) {
    StoreFixture fixture;
    auto result = analysisResult("scan-1", "pc-01", "PC-01", "2024-05-01T10:00:00Z");
    ASSERT_TRUE(fixture.store->recordReport("C:\\Reports\\A.pdf", result, "en"));
    auto second = analysisResult("scan-2", "pc-01", "PC-01", "2024-05-02T10:00:00Z");
    ASSERT_TRUE(fixture.store->recordReport(" c:/reports/a.PDF", second, "fr"));
    auto registry = fixture.store->readReportsRegistry();
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->size(), 1u);
    EXPECT_EQ((*registry)[0]["scanId"], "scan-2");
    EXPECT_EQ(reportPathKey(" C:/Reports/A.pdf "), "c:\\reports\\a.pdf");
}

TEST(ReportsRegistry, ReadingKeepsValidRecordsNewestFirstAndSurvivesDamage) {
    StoreFixture fixture;
    // The caller gets an empty list, not an error, both for valid JSON of the wrong type and,
    // below, for text that does not parse.
    fixture.rawWrite(std::string(reportsRegistryKey), R"({"path":"a"})");
    EXPECT_EQ(*fixture.store->readReportsRegistry(), StoreJson::array());
    fixture.rawWrite(std::string(reportsRegistryKey), "[1,");
    EXPECT_EQ(*fixture.store->readReportsRegistry(), StoreJson::array());

    // The two bad records carry the latest times, so they would head the list if the reader let
    // them through. A score stored as text is refused, not converted.
    auto textScore = recordAt("b.pdf", "2024-05-03T00:00:00Z");
    textScore["healthScore"] = "88";
    auto noFormat = recordAt("c.pdf", "2024-05-04T00:00:00Z");
    noFormat["format"] = "docx";
    StoreJson stored = StoreJson::array({recordAt("old.pdf", "2024-05-01T00:00:00Z"), textScore,
                                         noFormat, recordAt("new.pdf", "2024-05-02T00:00:00Z")});
    fixture.rawWrite(std::string(reportsRegistryKey), stored.dump());
    EXPECT_EQ(paths(*fixture.store->readReportsRegistry()),
              (std::vector<std::string>{"new.pdf", "old.pdf"}));
}

TEST(ReportsRegistry, TheTwoHundredLimitDropsTheLastExistingRecord) {
    StoreFixture fixture;
    StoreJson stored = StoreJson::array();
    // Counting down stores the list newest first. Months of 28 days keep each date valid: day 200
    // gives month 1 + 199 / 28 = 8 and day 1 + 199 % 28 = 4, that is 2023-08-04.
    for (int day = 200; day >= 1; --day) {
        char time[32];
        std::snprintf(time, sizeof time, "2023-%02d-%02dT00:00:00Z", 1 + (day - 1) / 28,
                      1 + (day - 1) % 28);
        stored.push_back(recordAt("r" + std::to_string(day) + ".pdf", time));
    }
    fixture.rawWrite(std::string(reportsRegistryKey), stored.dump());
    auto result = analysisResult("scan-new", "pc-01", "PC-01", "2024-06-01T00:00:00Z");
    // This is record 201 and the newest, so it goes to the front and r1.pdf, the oldest, falls off
    // the end.
    ASSERT_TRUE(fixture.store->recordReport("new.pdf", result, "en"));
    const auto kept = paths(*fixture.store->readReportsRegistry());
    ASSERT_EQ(kept.size(), 200u);
    EXPECT_EQ(kept.front(), "new.pdf");
    EXPECT_EQ(kept.back(), "r2.pdf");
}

TEST(ReportsRegistry, JoinsFilesNewestFirstWithTheirRecords) {
    // Sorting by modifiedAtMs gives 30, 20, 10. The files without a record get a row with no
    // metadata field at all.
    const StoreJson files = StoreJson::array(
        {{{"fileName", "a.pdf"}, {"path", "C:\\R\\a.pdf"}, {"modifiedAtMs", 10}},
         {{"fileName", "unknown.pdf"}, {"path", "C:\\R\\unknown.pdf"}, {"modifiedAtMs", 30}},
         {{"fileName", "b.pdf"}, {"path", "C:\\R\\b.pdf"}, {"modifiedAtMs", 20}}});
    // The first record matches C:\R\a.pdf through the path key despite its slashes and case. The
    // second has no file in the list and yields no row.
    const StoreJson records =
        StoreJson::array({recordAt("c:/r/A.pdf", "2024-05-01T00:00:00Z"),
                          recordAt("C:\\R\\gone.pdf", "2024-05-02T00:00:00Z")});
    const StoreJson rows = joinReportsWithFiles(files, records);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["fileName"], "unknown.pdf");
    EXPECT_FALSE(rows[0].contains("metadata"));
    EXPECT_FALSE(rows[1].contains("metadata"));
    EXPECT_EQ(rows[2]["metadata"]["path"], "c:/r/A.pdf");
}

TEST(RemediationSessions, ListsValidSessionsOfTheComputerNewestFirst) {
    StoreFixture fixture;
    const auto session = [](const std::string& id, const std::string& startedAt) {
        return StoreJson{{"schemaVersion", "1.0"},
                         {"sessionId", id},
                         {"remediationId", "storage.cleanup"},
                         {"targetComputerName", "localhost"},
                         {"startedAt", startedAt},
                         {"status", "succeeded"}};
    };
    auto noStatus = session("bad", "2024-05-09T00:00:00Z");
    noStatus.erase("status");
    fixture.rawWrite("telvora.remediation.sessions.localhost",
                     StoreJson::array({session("s1", "2024-05-01T00:00:00Z"), noStatus,
                                       session("s2", "2024-05-02T00:00:00Z")})
                         .dump());
    auto listed = fixture.store->listRemediationSessions(" 127.0.0.1 ");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0]["sessionId"], "s2");
    EXPECT_EQ((*listed)[1]["sessionId"], "s1");
    fixture.rawWrite("telvora.remediation.sessions.pc-02", R"({"sessionId":"s"})");
    EXPECT_EQ(*fixture.store->listRemediationSessions("PC-02"), StoreJson::array());
}

TEST(RemediationSessions, SaveKeepsTwentyPerComputerReplacesBySessionIdAndDropsScans) {
    StoreFixture fixture;
    // Seconds are 10 + n, so session 1 is at 11 and session 21 at 31: two digits without padding,
    // and higher numbers are newer.
    const auto session = [](int n, const std::string& computer) {
        return StoreJson{{"schemaVersion", "1.0"},
                         {"sessionId", "s" + std::to_string(n)},
                         {"remediationId", "storage.cleanup"},
                         {"targetComputerName", computer},
                         {"startedAt", "2024-05-01T00:00:" + std::to_string(10 + n) + "Z"},
                         {"status", "succeeded"},
                         {"beforeScan", {{"scanId", "before"}}},
                         {"afterScan", {{"scanId", "after"}}}};
    };
    // ".", "127.0.0.1" and "localhost" share one list.
    const char* names[] = {"localhost", ".", " 127.0.0.1 ", "LOCALHOST"};
    // The remainder walks through the four spellings, starting with the dot for 1. Twenty-one
    // saves are one more than a list holds.
    for (int n = 1; n <= 21; ++n)
        ASSERT_TRUE(fixture.store->saveRemediationSession(session(n, names[n % 4])));
    // Session 21 was first saved under the dot and now comes as localhost. Were it added instead
    // of replaced, s21 would be listed twice and s2 pushed out as well.
    auto again = session(21, "localhost");
    again["status"] = "failed";
    ASSERT_TRUE(fixture.store->saveRemediationSession(again));

    auto listed = fixture.store->listRemediationSessions("localhost");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 20u);
    EXPECT_EQ((*listed)[0]["sessionId"], "s21");
    EXPECT_EQ((*listed)[0]["status"], "failed");
    EXPECT_EQ((*listed)[19]["sessionId"], "s2"); // s1 pushed out
    EXPECT_FALSE((*listed)[0].contains("beforeScan"));
    EXPECT_FALSE((*listed)[0].contains("afterScan"));
    EXPECT_EQ(*fixture.store->listRemediationSessions("PC-02"), StoreJson::array());

    // A session without an id is refused and leaves nothing in the list of its computer.
    auto invalid = session(30, "PC-02");
    invalid.erase("sessionId");
    EXPECT_FALSE(fixture.store->saveRemediationSession(invalid));
    EXPECT_EQ(*fixture.store->listRemediationSessions("PC-02"), StoreJson::array());
}

} // namespace
} // namespace telvora::host

/*
 * Checks the fleet view that the store derives from saved scans: one row per computer, and
 * problems grouped across computers. Most tests save made-up scans through a StoreFixture and
 * compare what listFleet or listFleetProblems returns. The last one instead builds an older SQLite
 * file by hand and opens it with Store::open.
 */
#include "SqliteConnection.h"
#include "StoreFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace telvora::host {
namespace {

using testing::analysisResult;
using testing::StoreFixture;

// Parsed afresh on each call, so a test can alter its copy, as the grouping test does, without
// touching what others compare against.
StoreJson componentStoreProblem() {
    std::ifstream file(std::string(TELVORA_STORE_FIXTURES) + "/component-store-problem.json");
    std::stringstream text;
    text << file.rdbuf();
    return StoreJson::parse(text.str());
}

StoreJson scoredScan(const std::string& scanId, const std::string& computer, double score,
                     const std::string& finishedAt, bool withProblem) {
    StoreJson result = analysisResult(scanId, computer, computer, finishedAt);
    result["healthScore"] = score;
    if (withProblem) result["problems"] = StoreJson::array({componentStoreProblem()});
    return result;
}

// None of the 23 expected collectors completed, yet the scan claims a score of 100. The first test
// uses it to show that such a score is not believed.
StoreJson unreachableScan(const std::string& scanId, const std::string& target,
                          const std::string& finishedAt) {
    StoreJson result = analysisResult(scanId, target, target, finishedAt);
    result["runtime"] = {{"expectedCollectorCount", 23}, {"completedCollectorCount", 0}};
    result["healthScore"] = 100;
    return result;
}

std::vector<std::string> namesOf(const StoreJson& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.at("computerName").get<std::string>());
    return names;
}

// ASSERT_TRUE needs a void function and only leaves this helper; the calling test carries on after
// a failed save.
void save(StoreFixture& fixture, const StoreJson& result, bool simulated = false) {
    auto saved = fixture.store->saveScan(result, simulated);
    ASSERT_TRUE(saved) << saved.error();
}

TEST(FleetSummary, ComputersWorstFirstWithTheirChangeAndTopProblemUnavailableLast) {
    StoreFixture fixture;
    save(fixture, scoredScan("a1", "PC-A", 95, "2024-05-01T09:00:00.000Z", false));
    // Only this newer scan is simulated, so the flag expected on PC-A's row has to come from the
    // latest scan, not the first.
    save(fixture, scoredScan("a2", "PC-A", 87, "2024-05-02T09:00:00.000Z", true), true);
    save(fixture, scoredScan("b1", "PC-B", 70, "2024-05-02T09:00:00.000Z", true));
    save(fixture, scoredScan("c1", "pc-c", 99, "2024-05-02T09:00:00.000Z", false));
    save(fixture, unreachableScan("d1", "offline-pc", "2024-05-02T09:00:00.000Z"));

    auto fleet = fixture.store->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    const auto& rows = (*fleet)["computers"];
    // Scores rise from 70 through 87 to 99. The unreachable computer comes last because it is
    // unusable, although its scan said 100.
    EXPECT_EQ(namesOf(rows), (std::vector<std::string>{"PC-B", "PC-A", "pc-c", "offline-pc"}));

    const auto& a = rows[1];
    EXPECT_EQ(a["healthScore"], 87);
    EXPECT_EQ(a["band"], "needsAttention");
    EXPECT_EQ(a["previousScore"], 95);
    // 87 now minus 95 before: a negative change means the computer got worse.
    EXPECT_EQ(a["scoreChange"], -8);
    EXPECT_EQ(a["scanCount"], 2);
    EXPECT_EQ(a["problemCount"], 1);
    EXPECT_EQ(a["simulated"], true);
    EXPECT_EQ(a["topProblem"]["id"], componentStoreProblem()["id"]);
    EXPECT_EQ(a["topProblem"]["titles"]["en"], componentStoreProblem()["title"]);
    // The two titles must differ, which shows that the French one is a translation and not the
    // English text repeated.
    EXPECT_NE(a["topProblem"]["titles"]["fr"], a["topProblem"]["titles"]["en"]);
    EXPECT_FALSE(a.contains("problems")) << "the row list stays small";

    const auto& offline = rows[3];
    EXPECT_EQ(offline["usable"], false);
    EXPECT_TRUE(offline["healthScore"].is_null());
    EXPECT_TRUE(offline["band"].is_null());
    // A scan that collected nothing leaves the computer listed but is not counted.
    EXPECT_EQ(offline["scanCount"], 0);
    EXPECT_EQ(rows[2]["band"], "healthy");
    // With a single scan there is no earlier score to compare with, so the change is null rather
    // than 0.
    EXPECT_TRUE(rows[2]["scoreChange"].is_null());
}

TEST(FleetSummary, AnOlderScanStoredLaterKeepsTheNewerAsTheComputersLatest) {
    StoreFixture fixture;
    save(fixture, scoredScan("new", "PC-A", 80, "2024-05-03T09:00:00.000Z", true));
    // Stored second but finished two days earlier. The order must follow finishedAt, which makes
    // 92 the previous score and leaves 80 the current one.
    save(fixture, scoredScan("old", "PC-A", 92, "2024-05-01T09:00:00.000Z", false));
    auto fleet = fixture.store->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    const auto& row = (*fleet)["computers"][0];
    EXPECT_EQ(row["scanId"], "new");
    EXPECT_EQ(row["healthScore"], 80);
    EXPECT_EQ(row["previousScore"], 92);
    EXPECT_EQ(row["scanCount"], 2);

    // The same scan stored again replaces itself, not its predecessor.
    save(fixture, scoredScan("new", "PC-A", 81, "2024-05-03T09:00:00.000Z", true));
    fleet = fixture.store->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    EXPECT_EQ((*fleet)["computers"][0]["healthScore"], 81);
    EXPECT_EQ((*fleet)["computers"][0]["scanCount"], 2);
}

TEST(FleetSummary, ProblemsSharedByComputersAreGroupedMostWidespreadFirst) {
    StoreFixture fixture;
    StoreJson other = componentStoreProblem();
    other["id"] = "problem.other";
    // Critical, yet expected second in the list: it affects 1 computer against 4, so spread
    // decides the order and not severity.
    other["severity"] = "critical";
    // Saved out of alphabetical order on purpose, so the sorted names expected below cannot come
    // from the order of storing.
    for (const char* name : {"PC-C", "PC-A", "PC-B"})
        save(fixture,
             scoredScan(std::string(name) + "-1", name, 80, "2024-05-02T09:00:00.000Z", true));
    StoreJson withBoth = scoredScan("PC-D-1", "PC-D", 60, "2024-05-02T09:00:00.000Z", true);
    withBoth["problems"].push_back(other);
    save(fixture, withBoth);
    // A computer repaired since: its latest scan has no problem, so it no longer counts.
    save(fixture, scoredScan("PC-E-1", "PC-E", 70, "2024-05-01T09:00:00.000Z", true));
    save(fixture, scoredScan("PC-E-2", "PC-E", 98, "2024-05-02T09:00:00.000Z", false));

    auto listed = fixture.store->listFleetProblems();
    ASSERT_TRUE(listed) << listed.error();
    const auto& problems = (*listed)["problems"];
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0]["id"], componentStoreProblem()["id"]);
    // PC-A to PC-D count. PC-E had the problem on 1 May but not in its scan of 2 May, so counting
    // old scans would give 5.
    EXPECT_EQ(problems[0]["computerCount"], 4);
    // PC-D has the lowest score, 60 against 80, and still comes last: computers within a problem
    // go by name, not by score.
    EXPECT_EQ(namesOf(problems[0]["computers"]),
              (std::vector<std::string>{"PC-A", "PC-B", "PC-C", "PC-D"}));
    EXPECT_EQ(problems[1]["id"], "problem.other");
    EXPECT_EQ(problems[1]["computerCount"], 1);
}

TEST(FleetSummary, AStoreFromBeforeTheFleetListsItsComputersAfterTheUpgrade) {
    testing::TemporaryFolder folder;
    const auto file = folder.path() / "telvora.db";
    {
        // The inner scope closes this connection before Store::open uses the same file.
        SqliteConnection connection(file);
        connection.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
                           "NULL, simulated INTEGER NOT NULL DEFAULT 0)");
        // The key holds the name in lower case while the row is expected to say "PC-A", so the
        // name must come from the stored scan. The literal 1 marks the scan as simulated, which
        // has to survive the upgrade.
        connection.prepare("INSERT INTO entries (key, value, simulated) VALUES (?1, ?2, 1)")
            .bind(1, "telvora.scan.latest.pc-a")
            .bind(2, scoredScan("a1", "PC-A", 87, "2024-05-02T09:00:00.000Z", true).dump())
            .run();
        // user_version is an integer SQLite keeps in the file for the application's use. The file
        // says 2 and has no fleet table, so the row expected below can only be built from the
        // stored scan.
        connection.execute("PRAGMA user_version = 2");
    }
    auto store = Store::open(file);
    ASSERT_TRUE(store) << store.error();
    auto fleet = (*store)->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    ASSERT_EQ((*fleet)["computers"].size(), 1u);
    EXPECT_EQ((*fleet)["computers"][0]["computerName"], "PC-A");
    EXPECT_EQ((*fleet)["computers"][0]["simulated"], true);
    EXPECT_EQ((*fleet)["computers"][0]["problemCount"], 1);
}

} // namespace
} // namespace telvora::host

// The team store against the private PostgreSQL server the suites start (TELVORA_TEST_PG_URL):
// shared history with who recorded it, concurrent writers, a server lost and back, the schema's
// creation and migration, refusals in one sentence, and copying a technician's own store in.
#include "Environment.h"
#include "HostTesting.h"
#include "Store.h"
#include "StoreCopy.h"
#include "StoreDatabase.h"
#include "TwoStoreWriters.h"
#include "team/PostgresConnection.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace telvora::host::testing {
namespace {

// An unset variable becomes an empty string, so the check below treats unset and empty alike.
std::string suitesAddress() {
    const char* address = std::getenv("TELVORA_TEST_PG_URL");
    return address != nullptr ? address : "";
}

// This is a macro because GTEST_SKIP returns from the function it stands in, which has to be the
// test body itself. It must come before the first TeamDatabase, whose constructor already connects
// to the server.
#define REQUIRE_TEAM_SERVER()                                                                      \
    if (suitesAddress().empty())                                                                   \
    GTEST_SKIP()                                                                                   \
        << "TELVORA_TEST_PG_URL is not set: ./test.sh starts a private PostgreSQL server "         \
           "for these cases."

// A fresh database on the suites' server, dropped at the end.
class TeamDatabase {
public:
    // The process number keeps suites running side by side apart, and the counter keeps the
    // databases of one process apart: process 4242 makes telvora_t4242_0, then telvora_t4242_1.
    TeamDatabase()
        : name_("telvora_t" + std::to_string(currentProcessId()) + "_" +
                std::to_string(counter()++)) {
        admin()->execute(("CREATE DATABASE " + name_).c_str());
    }
    // FORCE ends sessions still open on the database, which would otherwise block the drop. A
    // PostgresError is swallowed because an exception leaving a destructor would end the whole
    // test program.
    ~TeamDatabase() {
        try {
            admin()->execute(("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str());
        } catch (const PostgresError&) {
        }
    }
    // The suites' address with this database in place of theirs.
    std::string address(const std::string& extra = {}) const {
        // Everything after the last slash is replaced, so an address ending in /postgres ends in
        // /telvora_t4242_0 instead. Options that followed the old database name go with it; a case
        // that needs some passes them as extra.
        std::string base = suitesAddress();
        base = base.substr(0, base.rfind('/') + 1) + name_;
        return extra.empty() ? base : base + "?" + extra;
    }
    std::unique_ptr<PostgresConnection> connect() const {
        return PostgresConnection::connect(address(), {});
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    // A new one each time: a case may have restarted the server since.
    static std::unique_ptr<PostgresConnection> admin() {
        return PostgresConnection::connect(suitesAddress(), {});
    }
    std::string name_;
};

// The finish time is second counted from midnight, so 3725 gives 01:02:05. The same number goes
// into the scan's id, which lets a test name the scans it expects: PC-7 at second 10 is PC-7-10.
StoreJson scanOf(const std::string& computer, int second, int score = 90) {
    char finishedAt[32];
    std::snprintf(finishedAt, sizeof finishedAt, "2024-05-01T%02d:%02d:%02d.000Z", second / 3600,
                  second / 60 % 60, second % 60);
    return StoreJson{{"schemaVersion", "1.0"},
                     {"scanId", computer + "-" + std::to_string(second)},
                     {"target", {{"type", "remote"}, {"computerName", computer}}},
                     {"computerName", computer},
                     {"startedAt", "2024-05-01T00:00:00.000Z"},
                     {"finishedAt", finishedAt},
                     {"durationMs", 1000},
                     {"healthScore", score},
                     {"signals", StoreJson::array()},
                     {"diagnoses", StoreJson::array()},
                     {"problems", StoreJson::array()}};
}

// An empty team address opens the technician's own store in the folder. The helper throws on
// failure because the ASSERT macros do not work in a function that returns a value.
std::unique_ptr<Store> openStore(const TemporaryFolder& folder, const std::string& team) {
    auto store = Store::open(folder.path() / "telvora.db", team);
    if (!store) throw std::runtime_error(store.error());
    return std::move(*store);
}

// Keeps the order of the history, so comparing the result also checks the sorting. An entry
// without an id shows up as an empty string and is not skipped.
std::vector<std::string> scanIds(const StoreJson& history) {
    std::vector<std::string> ids;
    for (const auto& entry : history)
        ids.push_back(entry.value("scanId", ""));
    return ids;
}

// Both stores run under the same account on the same computer, so the two technicians differ here
// by their folders and own files, and one recorder value fits both scans.
TEST(TeamStore, TwoTechniciansShareOneHistoryAndFleetWithWhoRecordedEachScan) {
    REQUIRE_TEAM_SERVER();
    TeamDatabase database;
    TemporaryFolder first, second;
    auto alice = openStore(first, database.address());
    auto bob = openStore(second, database.address());
    ASSERT_TRUE(alice->saveScan(scanOf("PC-7", 10)));
    ASSERT_TRUE(bob->saveScan(scanOf("PC-7", 20, 70)));

    // Saved as PC-7 and asked for as pc-7, so the lookup must not depend on case. The newest scan
    // is expected first.
    auto history = alice->listScanHistory("pc-7");
    ASSERT_TRUE(history) << history.error();
    EXPECT_EQ(scanIds(*history), (std::vector<std::string>{"PC-7-20", "PC-7-10"}));
    const StoreJson recorder{{"account", localAccountName()}, {"computer", localComputerName()}};
    EXPECT_EQ((*history)[0]["recordedBy"], recorder);
    auto fleet = alice->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    ASSERT_EQ((*fleet)["computers"].size(), 1u);
    // 70 is the score of the scan at second 20; the older one, saved through the other store, had
    // 90.
    EXPECT_EQ((*fleet)["computers"][0]["healthScore"], 70);
    EXPECT_EQ((*fleet)["computers"][0]["recordedBy"], recorder);

    // Settings and the reports registry stay with each technician.
    ASSERT_TRUE(alice->setUiSetting("telvora.locale", StoreJson("fr")));
    EXPECT_EQ((*alice->uiSettings())["locale"], "fr");
    EXPECT_EQ((*bob->uiSettings())["locale"], nullptr);
    // Nothing of the shared history lands in a technician's own file.
    auto own = Store::open(first.path() / "telvora.db");
    ASSERT_TRUE(own);
    EXPECT_TRUE((*own)->listScanHistory("pc-7")->empty());
}

// The writers take even and odd seconds, 25 each, which gives scans 0 to 49. The history must then
// hold exactly 49 down to 20.
TEST(TeamStore, TwoProcessesSavingTwentyFiveScansEachKeepExactlyTheThirtyNewest) {
    REQUIRE_TEAM_SERVER();
    TeamDatabase database;
    TemporaryFolder folder;
    expectTwoWritersLoseNoScan(TELVORA_STORE_WRITER, folder.path(), 25, database.address());
}

TEST(TeamStore, ALostServerIsStatedWritesNothingAndIsUsedAgainOnceBack) {
    REQUIRE_TEAM_SERVER();
    const char* control = std::getenv("TELVORA_TEST_PG_CTL");
    if (control == nullptr) GTEST_SKIP() << "TELVORA_TEST_PG_CTL is not set.";
    TeamDatabase database;
    TemporaryFolder folder;
    auto store = openStore(folder, database.address());
    ASSERT_TRUE(store->saveScan(scanOf("PC-1", 10)));

    ASSERT_EQ(std::system((std::string(control) + " stop").c_str()), 0);
    // The results are kept here and checked after the restart. An ASSERT that failed while the
    // server was down would leave the test at once, and the later cases would find no server.
    auto lost = store->saveScan(scanOf("PC-1", 20));
    const auto status = store->status();
    ASSERT_EQ(std::system((std::string(control) + " start").c_str()), 0);

    ASSERT_FALSE(lost);
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(lost.error().rfind("Team store unavailable: ", 0), 0u) << lost.error();
    EXPECT_EQ(status["available"], false);
    EXPECT_FALSE(status.value("reason", "").empty());
    // A split history is worse than a stated gap: the technician's own file got nothing.
    auto own = Store::open(folder.path() / "telvora.db");
    ASSERT_TRUE(own);
    EXPECT_TRUE((*own)->listScanHistory("pc-1")->empty());

    // The same store, not reopened, records the next scan.
    ASSERT_TRUE(store->saveScan(scanOf("PC-1", 30))) << "no reconnection";
    EXPECT_EQ(store->status()["available"], true);
    // Scan 20 stays missing: a save that failed during the outage is not made up for later.
    EXPECT_EQ(scanIds(*store->listScanHistory("pc-1")),
              (std::vector<std::string>{"PC-1-30", "PC-1-10"}));
}

TEST(TeamStore, TheSchemaIsCreatedOnAnEmptyDatabaseAndTheFirstVersionIsMigrated) {
    REQUIRE_TEAM_SERVER();
    TeamDatabase empty;
    TemporaryFolder folder;
    EXPECT_EQ(openStore(folder, empty.address())->status()["available"], true);
    // Joins the recorded versions into one text in ascending order, so a missing, repeated or
    // extra version changes the result.
    auto versions = empty.connect()->execute(
        "SELECT string_agg(version::text, ',' ORDER BY version) FROM telvora_schema_version");
    EXPECT_EQ(versions.text(0, 0), "1,2");

    // A store of the first version: entries only, no fleet rows.
    TeamDatabase older;
    {
        // The inner block closes this connection before the store is opened and migrates the
        // tables.
        auto raw = older.connect();
        raw->execute("CREATE TABLE telvora_schema_version (version integer NOT NULL, "
                     "applied_at timestamptz NOT NULL DEFAULT now())");
        raw->execute("INSERT INTO telvora_schema_version (version) VALUES (1)");
        raw->execute("CREATE TABLE telvora_entries (key text COLLATE \"C\" PRIMARY KEY, "
                     "value text NOT NULL, simulated boolean NOT NULL DEFAULT false)");
        const auto scan = scanOf("OLD-PC", 5, 55);
        // The key ends in the computer's name in lower case. No fleet row is written, so the name
        // and the score of 55 expected below have to come out of this stored scan during the
        // migration.
        raw->execute("INSERT INTO telvora_entries (key, value) VALUES ($1, $2)",
                     {"telvora.scan.latest.old-pc", scan.dump()});
    }
    auto migrated = openStore(folder, older.address());
    auto fleet = migrated->listFleet();
    ASSERT_TRUE(fleet) << fleet.error();
    ASSERT_EQ((*fleet)["computers"].size(), 1u);
    EXPECT_EQ((*fleet)["computers"][0]["computerName"], "OLD-PC");
    EXPECT_EQ((*fleet)["computers"][0]["healthScore"], 55);
}

TEST(TeamStore, RefusalsAreOneSentenceNamingTheCauseWithoutThePassword) {
    REQUIRE_TEAM_SERVER();
    TeamDatabase database;
    const std::string password = "Wr0ng-pa55word-7";
    {
        // An account that may connect but not create tables (the default on the public schema).
        auto raw = database.connect();
        // Roles belong to the server and not to one database, so this one outlives the dropped
        // test database and may be left from an earlier run.
        raw->execute("DROP ROLE IF EXISTS telvora_reader");
        raw->execute(("CREATE ROLE telvora_reader LOGIN PASSWORD '" + password + "'").c_str());
    }
    std::string base = database.address();
    // Runs from the @ to the end and so holds host, port and database. Putting another account and
    // password in front gives a full address for the same database.
    const std::string hostPart = base.substr(base.find('@'));
    struct Case {
        std::string address, expected;
    };
    // In order: a wrong password for an account, encryption demanded of the server, and a correct
    // login that lacks the right to create tables.
    const Case cases[] = {
        {"postgresql://telvora_suites:" + password + hostPart, "password authentication failed"},
        {base + "?sslmode=require", "SSL"},
        {"postgresql://telvora_reader:" + password + hostPart,
         "the account \"telvora_reader\" may not create the team store's tables"},
    };
    TemporaryFolder folder;
    for (const auto& each : cases) {
        // Opening has to succeed even with these addresses, or openStore would throw; the refusal
        // is expected from the first request, the history below.
        auto store = openStore(folder, each.address);
        auto history = store->listScanHistory("pc-1");
        ASSERT_FALSE(history) << each.address;
        const std::string& message = history.error();
        EXPECT_EQ(message.rfind("Team store unavailable: ", 0), 0u) << message;
        EXPECT_NE(message.find(each.expected), std::string::npos) << message;
        EXPECT_EQ(message.find(password), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        const auto status = store->status();
        // The status names the address in use, so it is checked for the password apart from the
        // message.
        EXPECT_EQ(status["location"].get<std::string>().find(password), std::string::npos);
    }
}

// The own store holds PC-1 at seconds 10 and 20, PC-2 at 15 and one session. The first copy must
// therefore report 3 scans and 1 session, and the second none, since the team has them by then.
TEST(TeamStore, CopyingATechniciansOwnStoreTwiceAddsNothingTheSecondTime) {
    REQUIRE_TEAM_SERVER();
    TeamDatabase database;
    TemporaryFolder own, other;
    auto local = openStore(own, "");
    for (int second : {10, 20})
        ASSERT_TRUE(local->saveScan(scanOf("PC-1", second)));
    ASSERT_TRUE(local->saveScan(scanOf("PC-2", 15, 40)));
    ASSERT_TRUE(local->saveRemediationSession(StoreJson{{"schemaVersion", "1.0"},
                                                        {"sessionId", "session-1"},
                                                        {"remediationId", "clear-temp"},
                                                        {"targetComputerName", "PC-1"},
                                                        {"startedAt", "2024-05-01T00:01:00.000Z"},
                                                        {"status", "succeeded"}}));
    // The team already holds a later scan of PC-1 by someone else.
    auto team = openStore(other, database.address());
    ASSERT_TRUE(team->saveScan(scanOf("PC-1", 30)));

    // A second connection to the file that local still has open; copyStore works on the databases
    // below the two Store objects.
    auto from = StoreDatabase::open(own.path() / "telvora.db");
    ASSERT_TRUE(from);
    TeamStoreDatabase to(database.address());
    auto first = copyStore(**from, to);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->scansAdded, 3u);
    EXPECT_EQ(first->sessionsAdded, 1u);
    auto again = copyStore(**from, to);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->scansAdded, 0u);
    EXPECT_EQ(again->sessionsAdded, 0u);

    // Scan 30 was in the team store before the copy, yet it comes first: the order follows the
    // finish time and not the time of arrival.
    EXPECT_EQ(scanIds(*team->listScanHistory("pc-1")),
              (std::vector<std::string>{"PC-1-30", "PC-1-20", "PC-1-10"}));
    EXPECT_EQ(team->listRemediationSessions("pc-1")->size(), 1u);
    const auto fleet = *team->listFleet();
    // PC-2 is known from the copy alone and must still get its row. PC-1 is expected after it, at
    // index 1.
    ASSERT_EQ(fleet["computers"].size(), 2u);
    // PC-1's row keeps the team's later scan; its count includes the copied ones.
    EXPECT_EQ(fleet["computers"][1]["scanId"], "PC-1-30");
    EXPECT_EQ(fleet["computers"][1]["scanCount"], 3);
}

} // namespace
} // namespace telvora::host::testing

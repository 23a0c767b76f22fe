/*
 * Checks the store as a database file: opening, reopening, upgrading from the first schema,
 * failing to open or write, and being used by several writers at once. Each test works in its own
 * TemporaryFolder and opens stores by path, so it can put a damaged or older file in place first
 * and inspect the file or folder afterwards. Where the next connection must see what an earlier
 * one left, the earlier one is closed by ending its scope.
 */
#include "StoreFixture.h"
#include "TwoStoreWriters.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace telvora::host {
namespace {

using testing::analysisResult;
using testing::TemporaryFolder;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    // A directory is iterated in no fixed order, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
}

// Shows that a store can write and read. It expects exactly one entry for pc-1, so it suits a
// store with no other scans of that computer.
void expectWorkingStore(Store& store) {
    ASSERT_TRUE(store.saveScan(analysisResult("s-1", "pc-1", "PC-1", "2024-05-01T10:00:00Z")));
    auto history = store.listScanHistory("pc-1");
    ASSERT_TRUE(history) << history.error();
    EXPECT_EQ(history->size(), 1u);
}

TEST(StoreDatabase, DamagedFileIsMovedAsideAndANewStoreStarts) {
    for (const char* damage : {"this is not a database, only some text\n", "SQLite format 3"}) {
        SCOPED_TRACE(damage);
        TemporaryFolder folder;
        const auto file = folder.path() / "telvora.db";
        std::string bytes(damage);
        // Padding with x makes both cases 8192 bytes long. The second begins like a SQLite header,
        // but its sixteenth byte is an x where the format has a zero.
        bytes.resize(8192, 'x');
        testing::writeFile(file, bytes);

        ::testing::internal::CaptureStderr();
        auto store = Store::open(file);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store) << store.error();
        // The user is told once, in a single line that names the file the damaged data was moved
        // to.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("telvora.db.corrupt-"), std::string::npos) << said;

        const auto names = namesIn(folder.path());
        const auto aside = std::find_if(names.begin(), names.end(), [](const std::string& name) {
            return name.starts_with("telvora.db.corrupt-");
        });
        ASSERT_NE(aside, names.end());
        // The damaged data is only renamed: its bytes stay as they were.
        EXPECT_EQ(testing::readFile(folder.path() / *aside), bytes);
        expectWorkingStore(**store);
    }
}

TEST(StoreDatabase, ReopenedStoreKeepsItsEntries) {
    TemporaryFolder folder;
    const auto file = folder.path() / "telvora.db";
    {
        auto store = Store::open(file);
        ASSERT_TRUE(store) << store.error();
        expectWorkingStore(**store);
        ASSERT_TRUE((*store)->setUiSetting("telvora.theme", "dark"));
    }
    ::testing::internal::CaptureStderr();
    auto again = Store::open(file);
    // Opening a sound file prints nothing, unlike the damaged one above.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ((*again)->listScanHistory("PC-1")->size(), 1u);
    // The setting is saved as telvora.theme and listed as theme, without the prefix.
    EXPECT_EQ((*(*again)->uiSettings())["theme"], "dark");
}

TEST(StoreDatabase, AStoreOfTheFirstSchemaGainsTheMarkAndReadsItsScansAsNotSimulated) {
    TemporaryFolder folder;
    const auto file = folder.path() / "telvora.db";
    const auto older = analysisResult("old", "pc-1", "PC-1", "2024-05-01T10:00:00Z");
    {
        // The first schema, as the first version wrote it, with a latest scan and no history.
        SqliteConnection connection(file);
        connection.execute(
            "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        // The version number tells Store::open which schema it finds. Starting from 1, with no
        // simulated column, it must bring the file to version 3 without losing the row.
        connection.execute("PRAGMA user_version = 1");
        connection.prepare("INSERT INTO entries (key, value) VALUES (?1, ?2)")
            .bind(1, "telvora.scan.latest.pc-1")
            .bind(2, older.dump())
            .run();
    }
    {
        auto store = Store::open(file);
        ASSERT_TRUE(store) << store.error();
        // There is no history yet, so this entry is made from the latest scan, which counts as not
        // simulated.
        const auto history = (*store)->listScanHistory("pc-1");
        ASSERT_TRUE(history) << history.error();
        ASSERT_EQ(history->size(), 1u);
        EXPECT_FALSE((*history)[0].contains("simulated"));
        EXPECT_FALSE(*(*store)->isStoredScanSimulated(older));
        ASSERT_TRUE((*store)->saveScan(
            analysisResult("new", "pc-1", "PC-1", "2024-05-02T10:00:00Z"), true));
    }
    // Reads the file directly, once the store's scope has ended, to check the version and the
    // column themselves.
    SqliteConnection connection(file);
    auto version = connection.prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.integerColumn(0), 3);
    auto latest = connection.prepare("SELECT simulated FROM entries WHERE key = ?1");
    latest.bind(1, "telvora.scan.latest.pc-1");
    ASSERT_TRUE(latest.step());
    EXPECT_EQ(latest.integerColumn(0), 1);
    auto again = Store::open(file);
    ASSERT_TRUE(again) << again.error();
    EXPECT_TRUE(*(*again)->isStoredScanSimulated(
        analysisResult("new", "pc-1", "PC-1", "2024-05-02T10:00:00Z")));
    // The old scan is no longer the latest, so this answer comes from its history entry.
    EXPECT_FALSE(*(*again)->isStoredScanSimulated(older));
}

TEST(StoreDatabase, StoreThatCannotBeOpenedOrWrittenIsAClearFailure) {
    TemporaryFolder folder;
    testing::writeFile(folder.path() / "plain-file", "x");
    std::filesystem::create_directory(folder.path() / "telvora.db");
    // The three paths fail for different reasons: the parent is a plain file, the path itself is a
    // folder, the parent does not exist. None is treated as a damaged store to be replaced.
    for (const auto& file :
         {folder.path() / "plain-file" / "telvora.db", folder.path() / "telvora.db",
          folder.path() / "missing" / "telvora.db"}) {
        SCOPED_TRACE(file.string());
        auto store = Store::open(file);
        ASSERT_FALSE(store);
        EXPECT_TRUE(
            store.error().starts_with("Unable to open the Telvora store " + file.string() + ": "))
            << store.error();
    }
    // Permissions bind everyone but the superuser.
    if (::geteuid() == 0) return;
    const auto readOnly = folder.path() / "read-only";
    std::filesystem::create_directory(readOnly);
    {
        // The store is created while the folder can still be written. Afterwards SQLite cannot
        // create its side files there, which may show on opening or only at the first save, so
        // both outcomes are accepted with their own message.
        auto store = Store::open(readOnly / "telvora.db");
        ASSERT_TRUE(store) << store.error();
    }
    ::chmod(readOnly.c_str(), 0500);
    auto store = Store::open(readOnly / "telvora.db");
    if (store) {
        auto saved = (*store)->saveScan(analysisResult("s", "pc-1", "PC-1", "2024-05-01T10:00Z"));
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().starts_with("Unable to write to the Telvora store "))
            << saved.error();
    } else {
        EXPECT_TRUE(store.error().starts_with("Unable to open the Telvora store "))
            << store.error();
    }
    ::chmod(readOnly.c_str(), 0700);
}

TEST(StoreDatabase, TwoProcessesSavingAtOnceLoseNoScan) {
    TemporaryFolder folder;
    // The checks are in the shared helper, which gets the writer and the folder to use.
    testing::expectTwoWritersLoseNoScan(TELVORA_STORE_WRITER, folder.path());
}

TEST(StoreDatabase, ThreadsSharingOneStoreLoseNoScan) {
    TemporaryFolder folder;
    auto store = Store::open(folder.path() / "telvora.db");
    ASSERT_TRUE(store) << store.error();
    std::vector<std::thread> threads;
    // Atomic because four threads may count a failure at the same moment; it is compared after
    // they have been joined.
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                // Gives each scan its own number from 0 to 39: thread 3 in its last round has 9 *
                // 4 + 3 = 39.
                const int second = i * 4 + t;
                const std::string at = "2024-05-01T10:00:" + std::string(second < 10 ? "0" : "") +
                                       std::to_string(second) + "Z";
                if (!(*store)->saveScan(
                        analysisResult("scan-" + std::to_string(second), "pc-1", "PC-1", at)) ||
                    !(*store)->listHistoryComputers())
                    ++failures;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    auto history = (*store)->listScanHistory("pc-1");
    ASSERT_TRUE(history) << history.error();
    // Forty scans are saved and thirty kept, so 39 down to 10 must remain in whatever order the
    // threads ran. If one of those were lost, say scan-20, scan-10 could not be in last place.
    ASSERT_EQ(history->size(), 30u);
    EXPECT_EQ((*history)[0]["scanId"], "scan-39");
    EXPECT_EQ((*history)[29]["scanId"], "scan-10");
}

} // namespace
} // namespace telvora::host

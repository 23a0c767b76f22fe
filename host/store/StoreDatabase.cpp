/*
 * Keeps the store's entries and fleet rows in one SQLite file. Opening goes through connect, which
 * checks the file, switches it to write-ahead logging and migrates its schema; a damaged file is
 * moved aside and opening is tried once more. Afterwards each operation enters through transact,
 * which holds the mutex, begins a transaction, passes the work a TransactionEntries over the
 * shared connection, and commits or rolls back.
 */
#include "StoreDatabase.h"

#include "../platform/Environment.h"
#include "FleetSummary.h"

#include <iostream>
#include <sqlite3.h>

namespace telvora::host {
namespace {

// Must match the user_version written by the last step of migrate; raising it calls for a new
// block there.
constexpr int schemaVersion = 3;
// Another process may hold the write lock for a moment (its own save); wait for it.
constexpr int busyTimeoutMs = 5000;

// Gives the work its view of the tables during one transaction. It holds a reference to the
// connection and must not be kept after the transaction ends. Each method prepares its own
// statement and finalizes it on return, so none is still open at COMMIT.
class TransactionEntries final : public StoreEntries {
public:
    explicit TransactionEntries(SqliteConnection& connection) : connection_(connection) {}

    std::optional<std::string> read(std::string_view key) override {
        auto statement = connection_.prepare("SELECT value FROM entries WHERE key = ?1");
        statement.bind(1, key);
        if (!statement.step()) return std::nullopt;
        return statement.textColumn(0);
    }

    void write(std::string_view key, std::string_view value) override {
        // Overwriting a marked entry this way also clears its mark.
        writeScan(key, value, false);
    }

    void writeScan(std::string_view key, std::string_view value, bool simulated) override {
        // An existing key has its row updated in place, where excluded stands for the values of
        // the attempted insert. The temporary statement lives until the end of the whole chained
        // expression.
        connection_
            .prepare("INSERT INTO entries (key, value, simulated) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value, "
                     "simulated = excluded.simulated")
            .bind(1, key)
            .bind(2, value)
            .bind(3, simulated ? 1LL : 0LL)
            .run();
    }

    bool readSimulated(std::string_view key) override {
        auto statement = connection_.prepare("SELECT simulated FROM entries WHERE key = ?1");
        statement.bind(1, key);
        // A missing key reads as not simulated.
        return statement.step() && statement.integerColumn(0) != 0;
    }

    void remove(std::string_view key) override {
        connection_.prepare("DELETE FROM entries WHERE key = ?1").bind(1, key).run();
    }

    std::vector<std::string> keysStartingWith(std::string_view prefix) override {
        // Compares the leading characters instead of using LIKE, so % and _ in a prefix are
        // ordinary characters and case counts: "a_" matches "a_1" but neither "ab1" nor "A_1".
        auto statement = connection_.prepare(
            "SELECT key FROM entries WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key");
        statement.bind(1, prefix);
        std::vector<std::string> keys;
        while (statement.step())
            keys.push_back(statement.textColumn(0));
        return keys;
    }

    std::optional<std::string> readFleetRow(std::string_view computerKey) override {
        auto statement = connection_.prepare("SELECT summary FROM fleet WHERE computer = ?1");
        statement.bind(1, computerKey);
        if (!statement.step()) return std::nullopt;
        return statement.textColumn(0);
    }

    void writeFleetRow(std::string_view computerKey, std::string_view row) override {
        connection_
            .prepare("INSERT INTO fleet (computer, summary) VALUES (?1, ?2) "
                     "ON CONFLICT (computer) DO UPDATE SET summary = excluded.summary")
            .bind(1, computerKey)
            .bind(2, row)
            .run();
    }

    std::vector<std::string> readFleetRows() override {
        auto statement = connection_.prepare("SELECT summary FROM fleet ORDER BY computer");
        std::vector<std::string> rows;
        while (statement.step())
            rows.push_back(statement.textColumn(0));
        return rows;
    }

private:
    SqliteConnection& connection_;
};

void checkIntact(SqliteConnection& connection) {
    auto check = connection.prepare("PRAGMA quick_check");
    std::string verdict;
    // An intact file gives the single row "ok". Problems come one per row and are joined, so "x"
    // and "y" become "x; y". SQLITE_CORRUPT then makes open treat the file as damaged.
    while (check.step())
        verdict += (verdict.empty() ? "" : "; ") + check.textColumn(0);
    if (verdict != "ok")
        throw StoreError("the integrity check reported: " + verdict, SQLITE_CORRUPT);
}

void migrate(SqliteConnection& connection, const std::filesystem::path& file) {
    // The write lock is taken before the version is read, so of two processes starting together
    // the second waits and then finds the schema already up to date.
    connection.execute("BEGIN IMMEDIATE");
    try {
        auto version = connection.prepare("PRAGMA user_version");
        const long long found = version.step() ? version.integerColumn(0) : 0;
        // SQLITE_ERROR does not count as damage, so a store from a newer version is refused and
        // left where it is, not moved aside.
        if (found > schemaVersion)
            throw StoreError("the store " + file.string() +
                                 " was written by a newer version of Telvora Vuze",
                             SQLITE_ERROR);
        // Each step runs when the version found is below its number, so a new file (0) goes
        // through all three, while a file at version 1 gains the column and the fleet table. The
        // version is part of the transaction, so a rollback undoes it together with the tables.
        if (found < 1) {
            connection.execute("CREATE TABLE IF NOT EXISTS entries ("
                               "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
            connection.execute("PRAGMA user_version = 1");
        }
        if (found < 2) {
            // Scans stored before the simulator's mark was kept were not marked.
            connection.execute(
                "ALTER TABLE entries ADD COLUMN simulated INTEGER NOT NULL DEFAULT 0");
            connection.execute("PRAGMA user_version = 2");
        }
        if (found < 3) {
            connection.execute("CREATE TABLE IF NOT EXISTS fleet ("
                               "computer TEXT PRIMARY KEY NOT NULL, summary TEXT NOT NULL)");
            // Computers scanned before the fleet existed join it with their stored scans.
            TransactionEntries entries(connection);
            rebuildFleetSummary(entries);
            connection.execute("PRAGMA user_version = 3");
        }
        connection.execute("COMMIT");
    } catch (...) {
        // A failing rollback is swallowed so that the rethrow below still carries the original
        // error.
        try {
            connection.execute("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

std::unique_ptr<SqliteConnection> connect(const std::filesystem::path& file) {
    auto connection = std::make_unique<SqliteConnection>(file);
    // The order matters. The timeout comes first so that the later steps wait for a busy file; the
    // check precedes the journal switch and the migration so that neither works on a damaged file;
    // and SQLite cannot switch to WAL inside a transaction, so that happens before migrate begins
    // one.
    connection->setBusyTimeout(busyTimeoutMs);
    checkIntact(*connection);
    connection->execute("PRAGMA journal_mode = WAL");
    migrate(*connection, file);
    return connection;
}

// The damaged file keeps its journal beside it: left in place, an old write-ahead log
// would be replayed into the new database.
std::optional<std::string> moveAside(const std::filesystem::path& file,
                                     const std::filesystem::path& aside) {
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return error.message();
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto companion = std::filesystem::path(file.string() + suffix);
        // Having no companion files is normal, for instance after the last connection closed
        // properly.
        if (!std::filesystem::exists(companion, error)) continue;
        std::filesystem::rename(companion, aside.string() + suffix, error);
        // A companion that cannot be renamed is deleted, since it must not stay beside the new
        // database under the old name.
        if (error) std::filesystem::remove(companion, error);
    }
    return std::nullopt;
}

} // namespace

Result<std::unique_ptr<StoreDatabase>> StoreDatabase::open(const std::filesystem::path& file) {
    for (int attempt = 0;; ++attempt) {
        try {
            // If connect throws, its connection is closed during unwinding, so the file is no
            // longer open here when the handler renames it.
            auto connection = connect(file);
            return std::unique_ptr<StoreDatabase>(new StoreDatabase(file, std::move(connection)));
        } catch (const StoreError& error) {
            // A locked or unreadable file is reported at once. A damaged one is replaced on the
            // first attempt only, so the loop ends after two rounds at the latest.
            if (!error.meansDamagedFile() || attempt > 0)
                return Failure{"Unable to open the Telvora store " + file.string() + ": " +
                               error.what()};
            // The time in milliseconds keeps earlier damaged copies apart: at 1700000000000,
            // "telvora.db" becomes "telvora.db.corrupt-1700000000000".
            const auto aside = std::filesystem::path(file.string() + ".corrupt-" +
                                                     std::to_string(currentTimeMs()));
            if (auto problem = moveAside(file, aside))
                return Failure{"Unable to move the damaged Telvora store " + file.string() +
                               " aside: " + *problem};
            std::cerr << "telvora: the store " << file.string() << " was damaged (" << error.what()
                      << "); it was moved to " << aside.string() << " and a new store was started."
                      << std::endl;
        }
    }
}

Result<std::monostate> StoreDatabase::transact(TransactionKind kind,
                                               const std::function<void(StoreEntries&)>& work) {
    // Threads take turns on the one connection, which was opened without SQLite's own mutex. The
    // lock is not recursive, so the work must not call transact on the same store.
    std::lock_guard lock(mutex_);
    const char* action = kind == TransactionKind::writing ? "write to" : "read";
    auto failure = [&](const std::string& error) {
        return Failure{"Unable to " + std::string(action) + " the Telvora store " + file_.string() +
                       ": " + error};
    };
    try {
        connection_->execute(kind == TransactionKind::writing ? "BEGIN IMMEDIATE" : "BEGIN");
    } catch (const StoreError& error) {
        // No transaction was opened, so there is nothing to roll back. A write lock still held
        // elsewhere after the busy timeout ends up here.
        return failure(error.what());
    }
    try {
        TransactionEntries entries(*connection_);
        work(entries);
        // Inside the try block, so a failing commit is rolled back as well and leaves the
        // connection ready for the next BEGIN.
        connection_->execute("COMMIT");
        return std::monostate{};
    } catch (const std::exception& error) {
        try {
            connection_->execute("ROLLBACK");
        } catch (const StoreError&) {
        }
        return failure(error.what());
    }
}

} // namespace telvora::host

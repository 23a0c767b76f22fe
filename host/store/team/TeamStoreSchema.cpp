/*
 * Brings the team database from whatever schema version it holds to the current one. A first look
 * without a lock lets an up-to-date store return at once; otherwise the version is read again
 * under the write lock and the outstanding migrations run in one transaction. Any failure rolls
 * everything back before the error goes on to the caller.
 */
#include "TeamStoreSchema.h"

#include "../FleetSummary.h"
#include "TeamStoreEntries.h"

#include <string>

namespace telvora::host {
namespace {

// The apply step runs inside the caller's open transaction, and the caller records the version
// afterwards, so apply must not commit.
struct Migration {
    int version;
    void (*apply)(PostgresConnection&);
};

// In order; each brings the schema from the version before it to its own.
const Migration migrations[] = {
    {1,
     [](PostgresConnection& connection) {
         connection.execute("CREATE TABLE telvora_entries (key text COLLATE \"C\" PRIMARY KEY, "
                            "value text NOT NULL, simulated boolean NOT NULL DEFAULT false)");
     }},
    {2,
     [](PostgresConnection& connection) {
         connection.execute("CREATE TABLE telvora_fleet (computer text COLLATE \"C\" PRIMARY KEY, "
                            "summary text NOT NULL)");
         // Computers recorded before the fleet existed join it with their stored scans.
         TeamStoreEntries entries(connection);
         // Reads telvora_entries, so this has to follow step 1; on a new store that table was
         // created moments ago and is still empty.
         rebuildFleetSummary(entries);
     }},
};

int storedVersion(PostgresConnection& connection) {
    // A plain query, not to_regclass: its catalog snapshot can predate the table another
    // process created while this one waited for the lock.
    const auto exists = connection.execute(
        "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON "
        "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
        "c.relname = 'telvora_schema_version')");
    if (exists.text(0, 0) != "t") return 0;
    const auto rows = connection.execute("SELECT max(version) FROM telvora_schema_version");
    // max over an empty table still returns one row, holding NULL, which counts as version 0 just
    // like a missing table.
    return rows.isNull(0, 0) ? 0 : std::stoi(rows.text(0, 0));
}

// Swallows its own failure so that the error which led here is the one reported.
void rollBack(PostgresConnection& connection) {
    try {
        connection.execute("ROLLBACK");
    } catch (const PostgresError&) {
    }
}

// Call it after the rollback: PostgreSQL refuses queries in a failed transaction, so the names
// could not be read. If they still cannot be, the general wording stays.
[[noreturn]] void explainRefusal(PostgresConnection& connection, const PostgresError& refusal) {
    std::string who = "this account", where = "this database";
    try {
        const auto names =
            connection.execute("SELECT current_user, current_database(), current_schema()");
        who = "the account \"" + names.text(0, 0) + "\"";
        where =
            "the schema \"" + names.text(0, 2) + "\" of the database \"" + names.text(0, 1) + "\"";
    } catch (const PostgresError&) {
    }
    throw PostgresError(who + " may not create the team store's tables in " + where +
                            " (it needs the CREATE privilege there, once, or an owner who runs "
                            "telvora first): " +
                            refusal.what(),
                        refusal.sqlState());
}

} // namespace

void bringTeamStoreSchemaUpToDate(PostgresConnection& connection) {
    // Most starts find the schema current and change nothing.
    if (storedVersion(connection) == teamStoreSchemaVersion) return;
    connection.execute("BEGIN");
    try {
        connection.execute(teamStoreWriteLock);
        // Another process may have migrated during the wait for the lock. If both first saw
        // version 1 and the other committed 2, this reads 2, skips every step and commits nothing
        // new.
        const int found = storedVersion(connection);
        if (found > teamStoreSchemaVersion)
            throw PostgresError(
                "the team store was written by a newer version of Telvora Vuze (schema version " +
                    std::to_string(found) + ")",
                "");
        // Version 0 can also mean that the table exists without rows, hence IF NOT EXISTS.
        if (found == 0)
            connection.execute("CREATE TABLE IF NOT EXISTS telvora_schema_version ("
                               "version integer NOT NULL, applied_at timestamptz NOT NULL "
                               "DEFAULT now())");
        for (const auto& migration : migrations) {
            // With version 1 found, step 1 is skipped and step 2 runs and adds its row; a new
            // store runs both.
            if (migration.version <= found) continue;
            migration.apply(connection);
            connection.execute("INSERT INTO telvora_schema_version (version) VALUES ($1)",
                               {std::to_string(migration.version)});
        }
        connection.execute("COMMIT");
    } catch (const PostgresError& error) {
        rollBack(connection);
        // The error for a newer schema carries no SQLSTATE, so it passes this test and is rethrown
        // unchanged.
        if (error.meansNotPermitted()) explainRefusal(connection, error);
        throw;
    } catch (...) {
        // Reached by exceptions other than PostgresError, such as std::stoi failing on a version;
        // the transaction must not stay open for them either.
        rollBack(connection);
        throw;
    }
}

} // namespace telvora::host

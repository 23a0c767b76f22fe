/*
 * Turns each store operation into one parameterised statement on the telvora_entries or
 * telvora_fleet table and hands the rows back as plain strings. Single values pass through
 * firstText and lists through firstColumn. Nothing here begins, commits or catches: a
 * PostgresError goes up to whoever opened the transaction.
 */
#include "TeamStoreEntries.h"

namespace telvora::host {
namespace {

// The columns read this way are declared NOT NULL, so an empty optional means that no row matched.
std::optional<std::string> firstText(const PostgresRows& rows) {
    if (rows.count() == 0) return std::nullopt;
    return rows.text(0, 0);
}

std::vector<std::string> firstColumn(const PostgresRows& rows) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(rows.count()));
    for (int row = 0; row < rows.count(); ++row)
        texts.push_back(rows.text(row, 0));
    return texts;
}

} // namespace

std::optional<std::string> TeamStoreEntries::read(std::string_view key) {
    return firstText(
        connection_.execute("SELECT value FROM telvora_entries WHERE key = $1", {key}));
}

// Also clears the simulated flag: a key stored with writeScan(key, value, true) and then rewritten
// here reads as not simulated.
void TeamStoreEntries::write(std::string_view key, std::string_view value) {
    writeScan(key, value, false);
}

// Inserts or replaces in one statement, so the value and its flag change together and a repeated
// key is no error.
void TeamStoreEntries::writeScan(std::string_view key, std::string_view value, bool simulated) {
    connection_.execute("INSERT INTO telvora_entries (key, value, simulated) VALUES ($1, $2, $3) "
                        "ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value, "
                        "simulated = EXCLUDED.simulated",
                        {key, value, simulated ? "true" : "false"});
}

// PostgreSQL sends a boolean as "t" or "f" in text form. A missing key gives an empty optional,
// which does not equal "t", so the answer is false.
bool TeamStoreEntries::readSimulated(std::string_view key) {
    return firstText(connection_.execute("SELECT simulated FROM telvora_entries WHERE key = $1",
                                         {key})) == "t";
}

void TeamStoreEntries::remove(std::string_view key) {
    connection_.execute("DELETE FROM telvora_entries WHERE key = $1", {key});
}

// starts_with takes the prefix literally, whereas LIKE would treat "_" and "%" as wildcards: "pc_"
// would then match "pc1" as well.
std::vector<std::string> TeamStoreEntries::keysStartingWith(std::string_view prefix) {
    // Byte order, as the user's own store sorts them.
    return firstColumn(connection_.execute(
        "SELECT key FROM telvora_entries WHERE starts_with(key, $1) ORDER BY key COLLATE \"C\"",
        {prefix}));
}

std::optional<std::string> TeamStoreEntries::readFleetRow(std::string_view computerKey) {
    return firstText(connection_.execute("SELECT summary FROM telvora_fleet WHERE computer = $1",
                                         {computerKey}));
}

void TeamStoreEntries::writeFleetRow(std::string_view computerKey, std::string_view row) {
    connection_.execute("INSERT INTO telvora_fleet (computer, summary) VALUES ($1, $2) "
                        "ON CONFLICT (computer) DO UPDATE SET summary = EXCLUDED.summary",
                        {computerKey, row});
}

std::vector<std::string> TeamStoreEntries::readFleetRows() {
    return firstColumn(
        connection_.execute("SELECT summary FROM telvora_fleet ORDER BY computer COLLATE \"C\""));
}

} // namespace telvora::host

/*
 * Wraps the SQLite C API so that destructors release the handles and error codes turn into
 * StoreError. A connection prepares statements, and each statement keeps a pointer back to its
 * connection and reports errors through that connection's fail. Statements must therefore be
 * destroyed before their connection, which SQLite also refuses to close while one of them is
 * unfinalized.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

namespace telvora::host {

bool StoreError::meansDamagedFile() const {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    // SQLite takes UTF-8 file names on every platform.
    const std::u8string name = file.u8string();
    const int opened = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                       nullptr);
    // SQLite usually hands back a handle even when opening fails, and the destructor does not run
    // after a throwing constructor, so the handle is closed here, once its message has been
    // copied.
    if (opened != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(std::move(message), opened);
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::fail(int code) const {
    throw StoreError(sqlite3_errmsg(db_), code);
}

void SqliteConnection::execute(const char* sql) {
    const int done = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (done != SQLITE_OK) fail(done);
}

SqliteStatement SqliteConnection::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (prepared != SQLITE_OK) fail(prepared);
    return SqliteStatement(*this, statement);
}

void SqliteConnection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_), statement_(other.statement_) {
    // Finalizing null does nothing, so the moved-from statement leaves the handle to its new
    // owner.
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    // Parameter indexes start at 1.
    const int bound = sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                          SQLITE_TRANSIENT, SQLITE_UTF8);
    if (bound != SQLITE_OK) connection_->fail(bound);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, long long number) {
    const int bound = sqlite3_bind_int64(statement_, index, number);
    if (bound != SQLITE_OK) connection_->fail(bound);
    return *this;
}

bool SqliteStatement::step() {
    const int stepped = sqlite3_step(statement_);
    if (stepped == SQLITE_ROW) return true;
    if (stepped == SQLITE_DONE) return false;
    connection_->fail(stepped);
}

std::string SqliteStatement::textColumn(int index) const {
    // The text is fetched before its size so that the byte count is that of the UTF-8 form. A NULL
    // column becomes an empty string. Column indexes start at 0.
    const auto* text = sqlite3_column_text(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

long long SqliteStatement::integerColumn(int index) const {
    return sqlite3_column_int64(statement_, index);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

} // namespace telvora::host

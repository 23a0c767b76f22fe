#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace telvora::host {

// A failed SQLite call: the library's own message, and its primary result code so the
// caller can tell a damaged file from a locked or read-only one.
class StoreError : public std::runtime_error {
public:
    StoreError(std::string message, int code)
        : std::runtime_error(std::move(message)), code_(code) {}
    int code() const { return code_; }
    // The file is not a database, or its pages do not hold together.
    bool meansDamagedFile() const;

private:
    int code_;
};

class SqliteStatement;

// One open database file. Every call that fails throws StoreError.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // For statements without parameters and without rows worth reading.
    void execute(const char* sql);
    SqliteStatement prepare(const char* sql);
    void setBusyTimeout(int milliseconds);

    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement; values are only ever bound, never written into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement)
        : connection_(&connection), statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, long long number);
    // True while a row is ready; false once the statement is done.
    bool step();
    std::string textColumn(int index) const;
    long long integerColumn(int index) const;
    // Runs to completion, ignoring rows.
    void run();

private:
    SqliteConnection* connection_;
    sqlite3_stmt* statement_;
};

} // namespace telvora::host

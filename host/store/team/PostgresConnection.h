#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace telvora::host {

// A failed libpq call: its message as libpq wrote it (lines and all), and the server's SQLSTATE
// when it gave one.
class PostgresError : public std::runtime_error {
public:
    PostgresError(std::string message, std::string sqlState)
        : std::runtime_error(std::move(message)), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }
    bool meansNotPermitted() const { return sqlState_ == "42501"; }

private:
    std::string sqlState_;
};

// The rows of one statement, read as text.
class PostgresRows {
public:
    explicit PostgresRows(pg_result* result);
    ~PostgresRows();
    PostgresRows(PostgresRows&& other) noexcept;
    PostgresRows(const PostgresRows&) = delete;
    PostgresRows& operator=(const PostgresRows&) = delete;
    PostgresRows& operator=(PostgresRows&&) = delete;

    int count() const;
    std::string text(int row, int column) const;
    bool isNull(int row, int column) const;

private:
    pg_result* result_;
};

// One connection to the server. Values always travel as parameters, never inside the SQL.
class PostgresConnection {
public:
    // The keywords go first and the address after them, so the address's own settings win.
    static std::unique_ptr<PostgresConnection>
    connect(const std::string& address,
            const std::vector<std::pair<std::string, std::string>>& defaults);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    PostgresRows execute(const char* sql, std::initializer_list<std::string_view> parameters = {});
    // Lost: the server went away or the socket broke; only a new connection helps.
    bool lost() const;

private:
    explicit PostgresConnection(pg_conn* connection) : connection_(connection) {}
    pg_conn* connection_;
};

} // namespace telvora::host

/*
 * Wraps libpq so that connections and results are released by destructors and failures arrive as
 * PostgresError. A caller gets a connection from connect, runs statements through execute, and
 * reads cells from the PostgresRows it returns. After an error, lost tells whether the connection
 * itself is gone or just the statement failed.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>
#include <utility>

namespace telvora::host {
PostgresRows::PostgresRows(pg_result* result) : result_(result) {}
PostgresRows::~PostgresRows() {
    if (result_ != nullptr) PQclear(result_);
}
// Leaves null in the source, so the result is cleared once, by the object that now holds it.
PostgresRows::PostgresRows(PostgresRows&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)) {}

int PostgresRows::count() const {
    return PQntuples(result_);
}

// A NULL cell reads as empty text here, just like a stored empty string; isNull tells them apart.
std::string PostgresRows::text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

bool PostgresRows::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::unique_ptr<PostgresConnection>
PostgresConnection::connect(const std::string& address,
                            const std::vector<std::pair<std::string, std::string>>& defaults) {
    // These arrays only point into defaults and address, which outlive the call, and libpq finds
    // their end by the null pair.
    std::vector<const char*> keywords, values;
    for (const auto& [keyword, value] : defaults) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back("dbname");
    values.push_back(address.c_str());
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The final 1 lets libpq expand dbname as a whole connection string or URI instead of taking
    // it as a plain database name.
    pg_conn* connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (connection == nullptr) throw PostgresError("libpq could not allocate a connection", "");
    if (PQstatus(connection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it. A
        // failed connection still has to be finished.
        std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw PostgresError(message, "");
    }
    // The server's notices ("already exists, skipping") are not the user's business.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(connection));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

PostgresRows PostgresConnection::execute(const char* sql,
                                         std::initializer_list<std::string_view> parameters) {
    // libpq reads each value up to its terminating zero.
    std::vector<std::string> owned(parameters.begin(), parameters.end());
    std::vector<const char*> values;
    for (const auto& value : owned)
        values.push_back(value.c_str());
    pg_result* result = PQexecParams(connection_, sql, static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    // Takes ownership before the status is checked, so the throw below frees the result too. The
    // error copies its texts before that happens.
    PostgresRows rows(result);
    const auto status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return rows;
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result != nullptr ? PQresultErrorMessage(result) : nullptr;
    // Without a result, or with one that carries no message, the connection's own message is the
    // remaining explanation.
    if (message == nullptr || *message == '\0') message = PQerrorMessage(connection_);
    throw PostgresError(message, state != nullptr ? state : "");
}

// Tells what libpq noticed during earlier calls; it sends nothing to the server.
bool PostgresConnection::lost() const {
    return PQstatus(connection_) != CONNECTION_OK;
}

} // namespace telvora::host

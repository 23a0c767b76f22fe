#include "TeamStoreDatabase.h"

#include "TeamStoreEntries.h"
#include "TeamStoreSchema.h"

namespace telvora::host {
namespace {

// Settings the address may override: a lost server must not freeze a page for long.
const std::vector<std::pair<std::string, std::string>> connectionDefaults = {
    {"fallback_application_name", "telvora"},
    {"connect_timeout", "5"},
    {"client_encoding", "UTF8"},
    {"keepalives", "1"},
    {"keepalives_idle", "10"},
    {"keepalives_interval", "5"},
    {"keepalives_count", "3"},
    {"tcp_user_timeout", "15000"},
};

void rollBack(PostgresConnection& connection) {
    try {
        connection.execute("ROLLBACK");
    } catch (const PostgresError&) {
    }
}

} // namespace

TeamStoreDatabase::TeamStoreDatabase(std::string_view address) {
    auto parsed = TeamStoreLocation::parse(address);
    if (parsed)
        location_ = std::move(*parsed);
    else
        addressProblem_ = parsed.error();
}

std::string TeamStoreDatabase::location() const {
    return location_ ? location_->shown() : std::string();
}

Failure TeamStoreDatabase::unavailable(const std::string& reason) {
    return Failure{std::string(teamStoreUnavailable) +
                   (location_ ? location_->withoutSecrets(reason) : reason)};
}

PostgresConnection& TeamStoreDatabase::connection(unsigned long attemptsBeforeWaiting) {
    if (!location_) throw PostgresError(addressProblem_, "");
    if (connection_) return *connection_;
    // Calls that queued behind a failed attempt (a page asking several things at once) take its
    // answer instead of each waiting out a timeout of their own.
    if (!lastFailure_.empty() && attempts_ != attemptsBeforeWaiting)
        throw PostgresError(lastFailure_, "");
    ++attempts_;
    try {
        auto opened = PostgresConnection::connect(location_->address(), connectionDefaults);
        // Every call ends in bounded time, whatever the server is waiting for.
        opened->execute("SELECT set_config('statement_timeout', '15s', false), "
                        "set_config('lock_timeout', '15s', false), "
                        "set_config('idle_in_transaction_session_timeout', '60s', false)");
        bringTeamStoreSchemaUpToDate(*opened);
        connection_ = std::move(opened);
        lastFailure_.clear();
        return *connection_;
    } catch (const PostgresError& error) {
        lastFailure_ = error.what();
        throw;
    }
}

Result<std::monostate> TeamStoreDatabase::transact(TransactionKind kind,
                                                   const std::function<void(StoreEntries&)>& work) {
    const unsigned long attemptsBeforeWaiting = attempts_;
    std::lock_guard lock(mutex_);
    for (int attempt = 0;; ++attempt) {
        PostgresConnection* database = nullptr;
        try {
            database = &connection(attemptsBeforeWaiting);
            database->execute(kind == TransactionKind::writing
                                  ? "BEGIN"
                                  : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        } catch (const PostgresError& error) {
            // The server dropped an idle connection since the last call (it restarted, say):
            // nothing was done yet, so one new connection may go ahead.
            if (database != nullptr && database->lost()) {
                connection_.reset();
                lastFailure_.clear();
                if (attempt == 0) continue;
            }
            return unavailable(error.what());
        }
        try {
            if (kind == TransactionKind::writing) database->execute(teamStoreWriteLock);
            TeamStoreEntries entries(*database);
            work(entries);
            database->execute("COMMIT");
            return std::monostate{};
        } catch (const std::exception& error) {
            rollBack(*database);
            if (database->lost()) {
                connection_.reset();
                lastFailure_.clear();
            }
            return unavailable(error.what());
        }
    }
}

StoreJson TeamStoreDatabase::status() {
    StoreJson status{{"team", true}, {"location", location()}};
    // An empty read: it connects as any call would, and a connection the server dropped shows
    // only once it is used.
    const auto reached = transact(TransactionKind::reading, [](StoreEntries&) {});
    status["available"] = static_cast<bool>(reached);
    if (!reached) status["reason"] = reached.error().substr(teamStoreUnavailable.size());
    return status;
}

} // namespace telvora::host

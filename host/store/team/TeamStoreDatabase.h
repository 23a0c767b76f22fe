#pragma once

#include "../ScanHistoryEntry.h"
#include "../StoreBackend.h"
#include "PostgresConnection.h"
#include "TeamStoreLocation.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

// How every failure of the team store begins; the page recognises an outage by it.
inline constexpr std::string_view teamStoreUnavailable = "Team store unavailable: ";

// A help desk's shared store on a PostgreSQL server. It never refuses to be opened: while the
// server cannot be reached every transaction fails with "Team store unavailable: {reason}", and
// the next one after the server is back connects again by itself.
class TeamStoreDatabase final : public StoreBackend {
public:
    explicit TeamStoreDatabase(std::string_view address);

    Result<std::monostate> transact(TransactionKind kind,
                                    const std::function<void(StoreEntries&)>& work) override;

    // {"team": true, "location", "available", "reason"?}: connects when it is not connected.
    StoreJson status();
    // The address as it may be shown (no password).
    std::string location() const;

private:
    // Throws PostgresError when the server cannot be reached or its schema not brought up to date.
    PostgresConnection& connection(unsigned long attemptsBeforeWaiting);
    Failure unavailable(const std::string& reason);

    std::mutex mutex_;
    std::optional<TeamStoreLocation> location_;
    std::string addressProblem_;
    std::unique_ptr<PostgresConnection> connection_;
    std::string lastFailure_;
    // Counts the connection attempts, so a call that waited on another's can take its answer.
    std::atomic<unsigned long> attempts_{0};
};

} // namespace telvora::host

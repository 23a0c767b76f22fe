/*
 * Lets code written against StoreEntries work on the team's PostgreSQL tables, each call running
 * one statement straight away. It neither begins nor ends a transaction;
 * TeamStoreDatabase::transact and the schema migration do that around it.
 */
#pragma once

#include "../StoreEntries.h"
#include "PostgresConnection.h"

namespace telvora::host {

// The store's entries and fleet rows in the team's database, inside one open transaction.
class TeamStoreEntries final : public StoreEntries {
public:
    explicit TeamStoreEntries(PostgresConnection& connection) : connection_(connection) {}

    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void writeScan(std::string_view key, std::string_view value, bool simulated) override;
    bool readSimulated(std::string_view key) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keysStartingWith(std::string_view prefix) override;
    std::optional<std::string> readFleetRow(std::string_view computerKey) override;
    void writeFleetRow(std::string_view computerKey, std::string_view row) override;
    std::vector<std::string> readFleetRows() override;

private:
    // Borrowed: the connection has to outlive this object, which its users create as a local
    // inside their transaction.
    PostgresConnection& connection_;
};

} // namespace telvora::host

#pragma once

#include "PostgresConnection.h"

namespace telvora::host {

constexpr int teamStoreSchemaVersion = 2;

// Every writer of the team store takes this transaction-scoped lock first, so two technicians'
// read-modify-write of one computer's history queue up instead of losing a record.
inline constexpr const char* teamStoreWriteLock = "SELECT pg_advisory_xact_lock(5499826287275617)";

// Creates the tables on first use and applies the migrations after the stored version, in
// order, in one transaction. Throws PostgresError; an account that may not create tables gets a
// sentence naming what it lacks.
void bringTeamStoreSchemaUpToDate(PostgresConnection& connection);

} // namespace telvora::host

#pragma once

#include "ScanHistoryEntry.h"
#include "StoreEntries.h"

namespace telvora::host {

// {"id", "severity", "titles": {"en", "fr"}}: a problem as the fleet names it.
StoreJson fleetProblemBrief(const StoreJson& problem);

// Refreshes the fleet row of the computer a stored scan belongs to, given that computer's history
// as just written. Run inside the transaction that stored the scan. A scan older than the row's
// keeps the row's latest scan and only refreshes its scan count and previous score. Without a
// recorder, the row takes the one its history entry names.
void updateFleetRow(StoreEntries& entries, const StoreJson& analysisResult, bool simulated,
                    const StoreJson& history, const StoreJson& recordedBy = nullptr);

// {"computers": [...]}: one row per computer, scored ones worst first, then the unavailable
// ones, each group by name.
StoreJson listFleet(StoreEntries& entries);

// {"problems": [...]}: each problem of the computers' latest scans with the computers that
// have it, most widespread first, then most severe, then by English title.
StoreJson listFleetProblems(StoreEntries& entries);

// Builds the rows of every computer from the stored latest scans (a store from before the fleet).
void rebuildFleetSummary(StoreEntries& entries);

} // namespace telvora::host

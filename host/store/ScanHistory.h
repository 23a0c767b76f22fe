#pragma once

#include "ScanHistoryEntry.h"
#include "StoreEntries.h"

#include <optional>
#include <string>
#include <string_view>

namespace telvora::host {

inline constexpr std::string_view latestScanKeyPrefix = "telvora.scan.latest.";
inline constexpr std::string_view scanHistoryKeyPrefix = "telvora.scan.history.";
inline constexpr std::size_t scanHistoryLimit = 30;

// The latest scan and the short history of each computer, over the page's storage keys.
// Every operation reads the entries afresh; run each inside one transaction.
void saveScan(StoreEntries& entries, const StoreJson& analysisResult, bool simulated,
              const StoreJson& recordedBy = nullptr);
// A usable scan's history is kept under the name the computer reported, else its target's.
std::string historyComputerName(const StoreJson& analysisResult);
std::optional<StoreJson> loadLatestScan(StoreEntries& entries, std::string_view computerName);
// Whether the stored scan of that id was answered by the simulator: the latest scan's mark
// when it is that scan, else its history entry's; a scan the store does not hold is not.
bool isStoredScanSimulated(StoreEntries& entries, const StoreJson& analysisResult);
// Newest first; may turn a latest scan left without history into a one-entry history.
StoreJson listScanHistory(StoreEntries& entries, std::string_view computerName);
// Adds the entries the computer's history lacks (by scanId), keeping the newest 30; returns how
// many of them it kept. Entries already there stay as they are.
std::size_t mergeHistoryEntries(StoreEntries& entries, std::string_view computerName,
                                const StoreJson& addedEntries);
// Stores the scan as its target's latest unless the one stored there finished later.
bool adoptLatestScanIfNewer(StoreEntries& entries, const StoreJson& analysisResult, bool simulated);
// One row per computer that has history, most recent first; "simulated": true when the
// latest scan of the computer was answered by the simulator.
StoreJson listHistoryComputers(StoreEntries& entries);

} // namespace telvora::host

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
void saveScan(StoreEntries& entries, const StoreJson& analysisResult, bool simulated);
// A usable scan's history is kept under the name the computer reported, else its target's.
std::string historyComputerName(const StoreJson& analysisResult);
std::optional<StoreJson> loadLatestScan(StoreEntries& entries, std::string_view computerName);
// Whether the stored scan of that id was answered by the simulator: the latest scan's mark
// when it is that scan, else its history entry's; a scan the store does not hold is not.
bool isStoredScanSimulated(StoreEntries& entries, const StoreJson& analysisResult);
// Newest first; may turn a latest scan left without history into a one-entry history.
StoreJson listScanHistory(StoreEntries& entries, std::string_view computerName);
// One row per computer that has history, most recent first; "simulated": true when the
// latest scan of the computer was answered by the simulator.
StoreJson listHistoryComputers(StoreEntries& entries);

} // namespace telvora::host

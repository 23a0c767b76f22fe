#pragma once

#include "ScanHistoryEntry.h"
#include "StoreEntries.h"

#include <string>
#include <string_view>

namespace telvora::host {

inline constexpr std::string_view reportsRegistryKey = "telvora.reports.registry";
inline constexpr std::size_t reportsRegistryLimit = 200;

// Two paths with the same key are the same report file.
std::string reportPathKey(std::string_view path);

// The context of one exported report, as it is recorded; "simulated": true for the report of
// a scan the simulator answered, no such member otherwise.
StoreJson buildReportRecord(std::string_view path, const StoreJson& analysisResult,
                            std::string_view locale, bool simulated);
bool isValidReportRecord(const StoreJson& record);

// Valid records, newest createdAt first, at most 200; anything unreadable reads as empty.
StoreJson readReportsRegistry(StoreEntries& entries);
// Puts the record first, replacing the one of the same path.
void storeReportRecord(StoreEntries& entries, const StoreJson& record);

// The report files, newest first, each with the record of its path as `metadata` when known.
StoreJson joinReportsWithFiles(const StoreJson& files, const StoreJson& records);

} // namespace telvora::host

#pragma once

#include <nlohmann/json.hpp>

namespace telvora::host {

using StoreJson = nlohmann::ordered_json;

// A scan is usable unless its runtime summary shows collectors expected and none completed.
bool isScanUsable(const StoreJson& analysisResult);

// The short summary of an analysis result that the history keeps. A scan the simulator
// answered carries "simulated": true; others have no such member, as entries always had.
StoreJson buildHistoryEntry(const StoreJson& analysisResult, bool simulated);

// Whether a stored record (history entry, report record) is marked as simulated.
bool isMarkedSimulated(const StoreJson& record);

// What a stored history entry must hold to be read back; others are skipped.
bool isValidHistoryEntry(const StoreJson& entry);

// What a stored latest scan must hold to be read back (the key's computer is checked apart).
bool isValidStoredScan(const StoreJson& analysisResult);

} // namespace telvora::host

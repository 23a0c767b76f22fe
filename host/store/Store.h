#pragma once

#include "../platform/Result.h"
#include "ScanHistoryEntry.h"
#include "StoreDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace telvora::host {

// The host's persistent store: scan history and the page's two settings, one transaction
// per operation, safe to call from several threads and several processes at once.
class Store {
public:
    static Result<std::unique_ptr<Store>> open(const std::filesystem::path& file);
    // The store of this user (see storeFile()).
    static Result<std::unique_ptr<Store>> openForUser();

    // Writes the latest scan of its target and, for a usable scan, adds it to the history
    // of the computer it reported; both or neither. Both keep whether the simulator answered.
    Result<std::monostate> saveScan(const StoreJson& analysisResult, bool simulated = false);
    Result<std::optional<StoreJson>> loadLatestScan(std::string_view computerName);
    // Whether the store holds this scan (by its scanId) as answered by the simulator.
    Result<bool> isStoredScanSimulated(const StoreJson& analysisResult);
    Result<StoreJson> listScanHistory(std::string_view computerName);
    Result<StoreJson> listHistoryComputers();
    // The fleet: one row per computer with its latest scan, and the problems they share.
    Result<StoreJson> listFleet();
    Result<StoreJson> listFleetProblems();

    // Records the report saved at path for the analysis result; the record is returned.
    Result<StoreJson> recordReport(std::string_view path, const StoreJson& analysisResult,
                                   std::string_view locale, bool simulated = false);
    Result<StoreJson> readReportsRegistry();
    Result<StoreJson> listRemediationSessions(std::string_view computerName);
    Result<std::monostate> saveRemediationSession(const StoreJson& session);

    Result<StoreJson> uiSettings();
    Result<std::monostate> setUiSetting(std::string_view key, const StoreJson& value);

private:
    explicit Store(std::unique_ptr<StoreDatabase> database) : database_(std::move(database)) {}

    std::unique_ptr<StoreDatabase> database_;
};

} // namespace telvora::host

#pragma once

#include "../platform/Result.h"
#include "ScanHistoryEntry.h"
#include "StoreDatabase.h"
#include "team/TeamStoreDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace telvora::host {

// The host's persistent store: scan history and the page's two settings, one transaction
// per operation, safe to call from several threads and several processes at once. Given a team
// store's address, the history, the fleet and the remediation sessions live there instead, and
// the settings and the reports registry stay in the user's own file.
class Store {
public:
    static Result<std::unique_ptr<Store>> open(const std::filesystem::path& file,
                                               std::string_view teamStoreAddress = {});
    // The store of this user (see storeFile()), with the team store it was pointed at.
    static Result<std::unique_ptr<Store>> openForUser();

    // {"team": false}, or the team store's {"team": true, "location", "available", "reason"?}.
    StoreJson status();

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
    Store(std::unique_ptr<StoreDatabase> local, std::unique_ptr<TeamStoreDatabase> team);
    // Where the history, the fleet and the sessions are kept.
    StoreBackend& shared();

    std::unique_ptr<StoreDatabase> local_;
    std::unique_ptr<TeamStoreDatabase> team_;
    StoreJson recordedBy_;
};

} // namespace telvora::host

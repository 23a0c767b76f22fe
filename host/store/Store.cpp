/*
 * Routes each store operation to the right backend and runs it there as one transaction. Input is
 * checked first where an operation has rules for it; then a lambda calls the free function that
 * does the work on the entries, filling a local variable that is returned once the transaction has
 * succeeded. Scans, fleet and remediation sessions go through shared(), which is the team store
 * when there is one; reports and settings use local_ directly.
 */
#include "Store.h"

#include "FleetSummary.h"
#include "RecordedBy.h"
#include "RemediationSessions.h"
#include "ReportsRegistry.h"
#include "ScanHistory.h"
#include "StoreFolder.h"
#include "UiSettings.h"
#include "text/TextCase.h"

namespace telvora::host {
namespace {

// A failed transaction discards the value even if the work had already filled it, since a failing
// commit means that nothing was kept.
template <class T> Result<T> valueWhenDone(const Result<std::monostate>& done, T value) {
    if (!done) return Failure{done.error()};
    return value;
}

} // namespace

// local_ must not be null: settings and reports dereference it unchecked, and shared() falls back
// on it. team may be null. The recorder's details are taken once and reused for every save.
Store::Store(std::unique_ptr<StoreDatabase> local, std::unique_ptr<TeamStoreDatabase> team)
    : local_(std::move(local)), team_(std::move(team)), recordedBy_(recordedByThisProcess()) {}

Result<std::unique_ptr<Store>> Store::open(const std::filesystem::path& file,
                                           std::string_view teamStoreAddress) {
    // The user's own file is opened even when a team store is configured, because settings and
    // reports stay in it; if it cannot be opened, there is no Store at all.
    auto database = StoreDatabase::open(file);
    if (!database) return Failure{database.error()};
    std::unique_ptr<TeamStoreDatabase> team;
    if (!text::isBlank(teamStoreAddress))
        team = std::make_unique<TeamStoreDatabase>(teamStoreAddress);
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<Store>(new Store(std::move(*database), std::move(team)));
}

Result<std::unique_ptr<Store>> Store::openForUser() {
    auto file = storeFile();
    if (!file) return Failure{file.error()};
    // storeFile() has created the folder by now, so SQLite can create the file in it.
    return open(*file, configuredTeamStoreAddress());
}

StoreBackend& Store::shared() {
    if (team_) return *team_;
    return *local_;
}

StoreJson Store::status() {
    return team_ ? team_->status() : StoreJson{{"team", false}};
}

Result<std::monostate> Store::saveScan(const StoreJson& result, bool simulated) {
    // Anything less would be deleted again by the first read of it.
    if (!isValidStoredScan(result))
        return Failure{"The analysis result cannot be stored: it needs schemaVersion \"1.0\", a "
                       "scanId, a computerName and a target computer name."};
    return shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        // The host:: prefix is needed here and in the methods below: inside a member function the
        // plain name would find the member, not the free function.
        host::saveScan(entries, result, simulated, recordedBy_);
    });
}

Result<std::optional<StoreJson>> Store::loadLatestScan(std::string_view computerName) {
    std::optional<StoreJson> latest;
    // Writing, because reading can delete a stored scan that is not valid. A Failure means the
    // transaction failed; a success holding an empty optional means that no scan was found.
    auto done = shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        latest = host::loadLatestScan(entries, computerName);
    });
    return valueWhenDone(done, std::move(latest));
}

Result<bool> Store::isStoredScanSimulated(const StoreJson& analysisResult) {
    bool simulated = false;
    // Writing: reading the history may migrate an earlier version's.
    auto done = shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        simulated = host::isStoredScanSimulated(entries, analysisResult);
    });
    return valueWhenDone(done, simulated);
}

Result<StoreJson> Store::listScanHistory(std::string_view computerName) {
    StoreJson history;
    // Writing for the same reason as in isStoredScanSimulated: the history may be migrated while
    // it is read.
    auto done = shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        history = host::listScanHistory(entries, computerName);
    });
    return valueWhenDone(done, std::move(history));
}

Result<StoreJson> Store::listHistoryComputers() {
    StoreJson computers;
    auto done = shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        computers = host::listHistoryComputers(entries);
    });
    return valueWhenDone(done, std::move(computers));
}

Result<StoreJson> Store::listFleet() {
    StoreJson fleet;
    // Listing the fleet reads ready-made summary rows and changes nothing, so it does not have to
    // queue for the write lock.
    auto done = shared().transact(TransactionKind::reading,
                                  [&](StoreEntries& entries) { fleet = host::listFleet(entries); });
    return valueWhenDone(done, std::move(fleet));
}

Result<StoreJson> Store::listFleetProblems() {
    StoreJson problems;
    auto done = shared().transact(TransactionKind::reading, [&](StoreEntries& entries) {
        problems = host::listFleetProblems(entries);
    });
    return valueWhenDone(done, std::move(problems));
}

Result<StoreJson> Store::recordReport(std::string_view path, const StoreJson& analysisResult,
                                      std::string_view locale, bool simulated) {
    if (text::isBlank(path)) return Failure{"A report path is required."};
    // The record is built before it is checked because its required fields come from the analysis
    // result; an incomplete result shows up as an invalid record, and no transaction is started
    // for it.
    StoreJson record = buildReportRecord(path, analysisResult, locale, simulated);
    if (!isValidReportRecord(record))
        return Failure{"The report cannot be recorded: its analysis result needs a computerName, "
                       "a scanId, a finishedAt time and a numeric healthScore."};
    // Always the user's own file, even with a team store, and readReportsRegistry reads from the
    // same place.
    auto done = local_->transact(TransactionKind::writing, [&](StoreEntries& entries) {
        storeReportRecord(entries, record);
    });
    return valueWhenDone(done, std::move(record));
}

Result<StoreJson> Store::readReportsRegistry() {
    StoreJson records;
    auto done = local_->transact(TransactionKind::reading, [&](StoreEntries& entries) {
        records = host::readReportsRegistry(entries);
    });
    return valueWhenDone(done, std::move(records));
}

Result<StoreJson> Store::listRemediationSessions(std::string_view computerName) {
    StoreJson sessions;
    auto done = shared().transact(TransactionKind::reading, [&](StoreEntries& entries) {
        sessions = host::listRemediationSessions(entries, computerName);
    });
    return valueWhenDone(done, std::move(sessions));
}

Result<std::monostate> Store::saveRemediationSession(const StoreJson& session) {
    if (!isValidRemediationSession(session))
        return Failure{"The remediation session cannot be saved: it needs schemaVersion \"1.0\", "
                       "a sessionId, a remediationId, a targetComputerName, a startedAt time and "
                       "a status."};
    // The caller's session is const, so the recorder's mark goes into a copy, and that copy is
    // what gets stored.
    StoreJson recorded = session;
    markRecordedBy(recorded, recordedBy_);
    return shared().transact(TransactionKind::writing, [&](StoreEntries& entries) {
        host::saveRemediationSession(entries, recorded);
    });
}

Result<StoreJson> Store::uiSettings() {
    StoreJson settings;
    auto done = local_->transact(TransactionKind::reading, [&](StoreEntries& entries) {
        settings = readUiSettings(entries);
    });
    return valueWhenDone(done, std::move(settings));
}

Result<std::monostate> Store::setUiSetting(std::string_view key, const StoreJson& value) {
    // A rejected key or value ends here with the reason as the failure, before a transaction
    // begins.
    if (auto problem = uiSettingProblem(key, value)) return Failure{*problem};
    return local_->transact(TransactionKind::writing, [&](StoreEntries& entries) {
        // If the value is not a string, get throws inside the work, so the transaction rolls back
        // and the caller receives a Failure, not an exception.
        entries.write(key, value.get<std::string>());
    });
}

} // namespace telvora::host

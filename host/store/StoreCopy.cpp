/*
 * Copies one store into another in two phases: readAll loads the source into memory in one
 * transaction, then a second transaction merges that copy into the destination. The source
 * transaction has ended before the destination's begins, so a slow destination does not hold the
 * source's lock. If the second phase fails, the destination rolls back and the counts are dropped.
 */
#include "StoreCopy.h"

#include "FleetSummary.h"
#include "RemediationSessions.h"
#include "ScanHistory.h"

#include <map>
#include <string>
#include <vector>

namespace telvora::host {
namespace {

struct LatestScan {
    StoreJson result;
    bool simulated = false;
};

struct CopiedStore {
    std::map<std::string, StoreJson> histories;
    std::map<std::string, StoreJson> sessions;
    std::vector<LatestScan> latestScans;
};

// The key must start with the prefix, as keysStartingWith ensures: with the prefix "ab:", the key
// "ab:PC1" gives "PC1".
std::string nameAfter(const std::string& key, std::string_view prefix) {
    return key.substr(prefix.size());
}

CopiedStore readAll(StoreEntries& entries) {
    CopiedStore copied;
    // The keys arrive as a finished list, so reads that rewrite or delete entries along the way do
    // not disturb the loop.
    for (const auto& key : entries.keysStartingWith(scanHistoryKeyPrefix)) {
        const auto name = nameAfter(key, scanHistoryKeyPrefix);
        copied.histories[name] = listScanHistory(entries, name);
    }
    for (const auto& key : entries.keysStartingWith(remediationSessionsKeyPrefix)) {
        const auto name = nameAfter(key, remediationSessionsKeyPrefix);
        copied.sessions[name] = listRemediationSessions(entries, name);
    }
    for (const auto& key : entries.keysStartingWith(latestScanKeyPrefix)) {
        // An entry that yields no scan is skipped. The simulated mark is read by the full key
        // because it is stored beside the scan, not in it.
        if (auto latest = loadLatestScan(entries, nameAfter(key, latestScanKeyPrefix)))
            copied.latestScans.push_back({std::move(*latest), entries.readSimulated(key)});
    }
    return copied;
}

} // namespace

Result<StoreCopyCounts> copyStore(StoreBackend& from, StoreBackend& to) {
    CopiedStore copied;
    // Writing: reading an earlier version's history may bring it up to date.
    auto read = from.transact(TransactionKind::writing,
                              [&](StoreEntries& entries) { copied = readAll(entries); });
    if (!read) return Failure{read.error()};
    StoreCopyCounts counts;
    auto written = to.transact(TransactionKind::writing, [&](StoreEntries& entries) {
        // Starts from zero inside the work, so that running it again would not count anything
        // twice.
        counts = {};
        for (const auto& [name, history] : copied.histories)
            counts.scansAdded += mergeHistoryEntries(entries, name, history);
        for (const auto& [name, sessions] : copied.sessions)
            counts.sessionsAdded += mergeRemediationSessions(entries, name, sessions);
        // Histories are merged before this loop because the fleet row is computed from the merged
        // history.
        for (const auto& latest : copied.latestScans) {
            adoptLatestScanIfNewer(entries, latest.result, latest.simulated);
            // The row follows the destination's own latest scan and its merged history.
            const std::string target =
                latest.result.at("target").at("computerName").get<std::string>();
            // Read back from the destination, whose own scan may have been the newer one. The scan
            // is found by its target name, but its history by the computer name it reported, and
            // the two can differ.
            if (const auto kept = loadLatestScan(entries, target)) {
                const auto simulated = isStoredScanSimulated(entries, *kept);
                updateFleetRow(entries, *kept, simulated,
                               listScanHistory(entries, historyComputerName(*kept)));
            }
        }
        // Counts the computers with a history in the source, including those that added nothing
        // new; a computer with only sessions or a latest scan is not counted.
        counts.computers = copied.histories.size();
    });
    if (!written) return Failure{written.error()};
    return counts;
}

} // namespace telvora::host

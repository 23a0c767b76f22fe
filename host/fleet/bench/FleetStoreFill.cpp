// Fills a store with a fleet for the fleet benchmark: COMPUTERS computers, each with a history of
// SCANS scans made from one analysis result, the newest stored as the app stores a scan.
// Usage: telvora-fleet-store-fill STORE_FILE ANALYSIS_RESULT.json COMPUTERS SCANS (with
// TELVORA_STORE_URL, into that team store)
#include "ScanHistory.h"
#include "Store.h"
#include "StoreDatabase.h"
#include "team/TeamStoreDatabase.h"
#include "team/TeamStoreLocation.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using telvora::host::StoreJson;

namespace {

std::string numbered(const char* prefix, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04d", prefix, number);
    return text;
}

std::string dayTime(int scan) {
    char text[40];
    std::snprintf(text, sizeof text, "2026-%02d-%02dT10:00:00.000Z", 1 + scan / 28, 1 + scan % 28);
    return text;
}

// A quarter of the computers have no problem, the rest one, two or all of the result's.
StoreJson variant(const StoreJson& base, int computer, int scan) {
    StoreJson result = base;
    result["computerName"] = numbered("FLEET-", computer);
    result["target"]["computerName"] = numbered("fleet-", computer);
    result["scanId"] = numbered("bench-", computer) + "-" + std::to_string(scan);
    result["finishedAt"] = dayTime(scan);
    result["healthScore"] = 40 + (computer * 7 + scan) % 61;
    auto& problems = result["problems"];
    switch (computer % 4) {
    case 0:
        problems = StoreJson::array();
        break;
    case 2:
        if (problems.size() > 1) problems.erase(problems.begin() + 1, problems.end());
        break;
    case 3:
        if (!problems.empty()) problems.erase(problems.begin());
        break;
    default:
        break;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr
            << "usage: telvora-fleet-store-fill STORE_FILE ANALYSIS_RESULT.json COMPUTERS SCANS\n";
        return 2;
    }
    std::ifstream file(argv[2]);
    std::stringstream text;
    text << file.rdbuf();
    const StoreJson base = StoreJson::parse(text.str());
    const int computers = std::stoi(argv[3]);
    const int scans = std::stoi(argv[4]);

    // With TELVORA_STORE_URL set, the team store is filled instead of the file.
    const std::string team = telvora::host::configuredTeamStoreAddress();
    auto local = telvora::host::StoreDatabase::open(argv[1]);
    auto store = telvora::host::Store::open(argv[1], team);
    if (!local || !store) {
        std::cerr << (local ? store.error() : local.error()) << '\n';
        return 1;
    }
    std::unique_ptr<telvora::host::StoreBackend> teamDatabase;
    if (!team.empty()) teamDatabase = std::make_unique<telvora::host::TeamStoreDatabase>(team);
    telvora::host::StoreBackend& database =
        teamDatabase ? *teamDatabase : static_cast<telvora::host::StoreBackend&>(**local);
    for (int computer = 1; computer <= computers; ++computer) {
        // The older scans go straight into the history, as many saves would have left it.
        StoreJson history = StoreJson::array();
        for (int scan = scans - 2; scan >= 0; --scan)
            history.push_back(
                telvora::host::buildHistoryEntry(variant(base, computer, scan), true));
        const std::string key =
            std::string(telvora::host::scanHistoryKeyPrefix) + "fleet-" + numbered("", computer);
        auto written = database.transact(
            telvora::host::TransactionKind::writing,
            [&](telvora::host::StoreEntries& entries) { entries.write(key, history.dump()); });
        auto saved =
            written ? (*store)->saveScan(variant(base, computer, scans - 1), true) : written;
        if (!saved) {
            std::cerr << saved.error() << '\n';
            return 1;
        }
    }
    return 0;
}

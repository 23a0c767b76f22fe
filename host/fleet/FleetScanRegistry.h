#pragma once

#include "FleetScanRun.h"
#include "FleetTargets.h"

#include <map>
#include <memory>
#include <mutex>

namespace telvora::host {

// The page's fleet scans, by id, for as long as the process lives.
class FleetScanRegistry {
public:
    FleetScanRegistry(ScanJobRegistry& scans, StoreAccess store)
        : scans_(scans), store_(std::move(store)) {}

    // {"fleetScanId", "total", "refused": [{"name", "reason"}], "duplicates"}, or the sentence
    // that says why nothing started (the command's own limits and messages).
    Result<nlohmann::ordered_json> start(const std::vector<std::string>& names, long long parallel);
    Result<nlohmann::ordered_json> status(const std::string& fleetScanId) const;
    Result<nlohmann::ordered_json> stop(const std::string& fleetScanId);

private:
    FleetScanRun* find(const std::string& fleetScanId) const;

    ScanJobRegistry& scans_;
    StoreAccess store_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<FleetScanRun>> runs_;
    std::uint64_t counter_ = 1;
};

// The refused names of a fleet as JSON: [{"name", "reason"}].
nlohmann::ordered_json refusedTargetsJson(const FleetTargets& targets);

} // namespace telvora::host

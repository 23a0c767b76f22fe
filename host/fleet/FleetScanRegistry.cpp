/*
 * Creates fleet scan runs, keeps them under generated ids and answers status and stop requests by
 * id. A start request passes the parallel count check and then target collection, and a refusal
 * from either returns before a run is created. The mutex covers the map and the counter, while
 * calls on a run itself happen after it is released.
 */
#include "FleetScanRegistry.h"

#include "../platform/Environment.h"

namespace telvora::host {

nlohmann::ordered_json refusedTargetsJson(const FleetTargets& targets) {
    auto refused = nlohmann::ordered_json::array();
    for (const auto& target : targets.refused)
        refused.push_back({{"name", target.name}, {"reason", target.reason}});
    return refused;
}

Result<nlohmann::ordered_json> FleetScanRegistry::start(const std::vector<std::string>& names,
                                                        long long parallel) {
    if (auto refusal = refuseParallelCount(parallel)) return Failure{*refusal};
    FleetTargets targets;
    if (auto refusal = collectFleetTargets(names, targets)) return Failure{*refusal};
    // Taken before the names are moved into the run, after which their count can no longer be read
    // from targets.
    const std::size_t total = targets.names.size();
    std::string id;
    {
        std::lock_guard lock(mutex_);
        // The counter keeps two ids from the same millisecond apart.
        id = "fleet-scan-" + std::to_string(currentTimeMs()) + "-" + std::to_string(counter_++);
        runs_.emplace(id, std::make_unique<FleetScanRun>(scans_, store_, std::move(targets.names),
                                                         static_cast<int>(parallel)));
    }
    return nlohmann::ordered_json{{"fleetScanId", id},
                                  {"total", total},
                                  {"refused", refusedTargetsJson(targets)},
                                  {"duplicates", targets.duplicates}};
}

// The pointer outlives the lock: the map owns runs through unique_ptr and no method here erases
// one, so later inserts leave it valid.
FleetScanRun* FleetScanRegistry::find(const std::string& fleetScanId) const {
    std::lock_guard lock(mutex_);
    const auto found = runs_.find(fleetScanId);
    return found == runs_.end() ? nullptr : found->second.get();
}

Result<nlohmann::ordered_json> FleetScanRegistry::status(const std::string& fleetScanId) const {
    const FleetScanRun* run = find(fleetScanId);
    if (run == nullptr) return Failure{"Unknown fleet scan: " + fleetScanId};
    auto status = run->status();
    status["fleetScanId"] = fleetScanId;
    return status;
}

Result<nlohmann::ordered_json> FleetScanRegistry::stop(const std::string& fleetScanId) {
    FleetScanRun* run = find(fleetScanId);
    if (run == nullptr) return Failure{"Unknown fleet scan: " + fleetScanId};
    run->requestStop();
    return status(fleetScanId);
}

} // namespace telvora::host

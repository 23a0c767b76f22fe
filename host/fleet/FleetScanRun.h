#pragma once

#include "../jobs/ScanJobRegistry.h"
#include "../platform/Result.h"
#include "../store/Store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace telvora::host {

using StoreAccess = std::function<Result<Store*>()>;

// Scans many computers, at most `parallel` at once, each through the scan job road, analysed
// by the engine and stored as `telvora scan` stores it. Runs on a thread of its own from
// construction; status() may be read at any time from any thread.
class FleetScanRun {
public:
    FleetScanRun(ScanJobRegistry& scans, StoreAccess store, std::vector<std::string> targets,
                 int parallel);
    FleetScanRun(const FleetScanRun&) = delete;
    FleetScanRun& operator=(const FleetScanRun&) = delete;
    // Stops and waits: no scan outlives the run that started it.
    ~FleetScanRun();

    // No new scan starts; running ones are ended and store nothing. Waiting ones end "stopped".
    void requestStop();
    // {"state", "total", "done", "parallel", "targets": [...]}, each target as it stands.
    nlohmann::ordered_json status() const;
    bool ended() const;
    void waitUntilEnded();

private:
    struct Target {
        std::string name;
        std::string state = "waiting";
        std::string jobId;
        std::uint64_t startedAtMs = 0;
        std::uint64_t endedAtMs = 0;
        nlohmann::ordered_json progress = nlohmann::ordered_json::object();
        nlohmann::ordered_json outcome = nlohmann::ordered_json::object();
        // The analysis and storing of its completed scan, off the coordinator's thread; read by
        // the coordinator alone.
        std::future<std::pair<std::string, nlohmann::ordered_json>> recording;
    };

    void coordinate();
    void startScan(Target& target);
    // Reads the job's status; true once it ended and its outcome is recorded.
    bool followScan(Target& target);
    nlohmann::ordered_json recordCompletedScan(const std::string& jobId, const std::string& name,
                                               bool simulated, std::string& state);
    void setTarget(Target& target, std::string state, nlohmann::ordered_json outcome);

    ScanJobRegistry& scans_;
    StoreAccess store_;
    const int parallel_;
    mutable std::mutex mutex_;
    std::condition_variable endedSignal_;
    std::vector<Target> targets_;
    std::atomic<bool> stopRequested_{false};
    bool ended_ = false;
    bool endedByStop_ = false;
    std::thread coordinator_;
};

} // namespace telvora::host

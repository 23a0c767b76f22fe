#pragma once

#include "../platform/Result.h"
#include "../runtime/RuntimeMaterializer.h"
#include "DetachedThreads.h"
#include "EventSink.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace telvora::host {

struct ScanJobRecord {
    std::string state;
    std::string message;
    std::uint64_t startedAtMs = 0;
    std::optional<std::uint64_t> finishedAtMs;
    std::optional<std::string> error;
    std::optional<std::string> result;
    std::optional<std::string> currentCollector;
    std::optional<std::uint64_t> collectorIndex;
    std::optional<std::uint64_t> collectorTotal;
    // The result was answered by the endpoint simulator, not by a Windows computer.
    bool simulated = false;
    std::shared_ptr<std::atomic<bool>> stopRequested = std::make_shared<std::atomic<bool>>(false);
};

// Scan jobs of this process: each runs the scan runner on a worker thread, records every
// change and announces it on "telvora://scan-job". The mutex guards only map operations;
// no file access, process control or emission happens while it is held.
class ScanJobRegistry {
public:
    ScanJobRegistry(RuntimeMaterializer& runtime, EventSink& events);
    ScanJobRegistry(const ScanJobRegistry&) = delete;
    ScanJobRegistry& operator=(const ScanJobRegistry&) = delete;
    // Waits for running workers; the process-wide registry is never destroyed.
    ~ScanJobRegistry();

    Result<std::string> start(const std::optional<std::string>& targetComputerName);
    Result<nlohmann::ordered_json> status(const std::string& jobId) const;
    Result<std::string> result(const std::string& jobId) const;
    // Ends a queued or running scan: its runner and what it started are ended, the job fails
    // with scanStoppedMessage. An ended job is left as it is.
    Result<std::monostate> stop(const std::string& jobId);
    // Drops an ended job and its payload once its caller has what it needs.
    void forget(const std::string& jobId);

    void progressUpdate(const std::string& jobId, const std::string& collector, std::uint64_t index,
                        std::uint64_t total);

private:
    void update(const std::string& jobId, const std::string& state, const std::string& message,
                std::optional<std::string> error, std::optional<std::string> result,
                bool simulated = false);
    void emit(const std::string& jobId);
    void work(const std::string& jobId, RuntimeLease lease, const std::filesystem::path& script,
              const std::string& target, std::shared_ptr<std::atomic<bool>> stopRequested);

    RuntimeMaterializer& runtime_;
    EventSink& events_;
    mutable std::mutex mutex_;
    std::map<std::string, ScanJobRecord> jobs_;
    std::atomic<std::uint64_t> counter_{1};
    DetachedThreads workers_;
};

nlohmann::ordered_json scanJobStatus(const std::string& jobId, const ScanJobRecord& record);

} // namespace telvora::host

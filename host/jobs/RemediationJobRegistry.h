/*
 * Declares the registry of remediation jobs, its settings and the record kept per job. start
 * returns an id while the work goes on in a detached thread, so callers follow a job through
 * status, findActive or the events and fetch its text with result. The runtime and the event sink
 * are held by reference and must outlive the registry.
 */
#pragma once

#include "../platform/Result.h"
#include "../runtime/RuntimeMaterializer.h"
#include "DetachedThreads.h"
#include "EventSink.h"
#include "RemediationProgress.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace telvora::host {

// Guarded by the registry's mutex_ while it is in jobs_. state goes from queued to running and
// then to completed or failed, or straight from queued to failed when no thread can be started.
struct RemediationJobRecord {
    std::string remediationId;
    std::string targetComputerName;
    bool dryRun = false;
    std::string state;
    std::string message;
    std::optional<std::string> phase;
    // From 0 to 100; empty means that the progress is unknown.
    std::optional<std::uint64_t> percent;
    std::optional<std::uint8_t> stepIndex;
    std::optional<std::uint8_t> stepTotal;
    std::uint64_t startedAtMs = 0;
    // Renewed at creation, when the run begins and with each progress report, but not when the job
    // ends.
    std::optional<std::uint64_t> lastActivityAtMs;
    std::optional<std::uint64_t> finishedAtMs;
    // Filled for a failed job, as result is for a completed one.
    std::optional<std::string> error;
    std::optional<std::string> result;
};

struct RemediationJobSettings {
    // Where "telvora-{jobId}-progress.json" files are made.
    std::function<Result<std::filesystem::path>()> progressFolder;
    // Pause between two looks at the child and its progress file, so an exit may be noticed about
    // this much later.
    std::chrono::milliseconds pollInterval{350};
    // The local target test; injectable so tests can name this machine.
    std::function<bool(std::string_view)> isLocal;
};

RemediationJobSettings defaultRemediationJobSettings();

// Remediation jobs of this process: previews and confirmed runs of the five repair
// scripts on this computer, announced on "telvora://remediation-job".
class RemediationJobRegistry {
public:
    RemediationJobRegistry(RuntimeMaterializer& runtime, EventSink& events,
                           RemediationJobSettings settings = defaultRemediationJobSettings());
    RemediationJobRegistry(const RemediationJobRegistry&) = delete;
    RemediationJobRegistry& operator=(const RemediationJobRegistry&) = delete;
    ~RemediationJobRegistry();

    Result<std::string> start(const std::string& remediationId, bool dryRun, bool confirmed,
                              const std::optional<std::string>& targetComputerName);
    Result<nlohmann::ordered_json> status(const std::string& jobId) const;
    Result<std::string> result(const std::string& jobId) const;
    // The status of the newest queued or running job, or null.
    Result<nlohmann::ordered_json>
    findActive(const std::string& remediationId,
               const std::optional<std::string>& targetComputerName) const;

private:
    void work(const std::string& jobId, const std::string& remediationId, const std::string& target,
              bool dryRun, bool confirmed);
    Result<std::string> runRemediation(const std::string& jobId, const std::string& remediationId,
                                       const std::string& target, bool dryRun, bool confirmed);
    std::optional<std::string> refusal(const std::string& remediationId, bool dryRun,
                                       bool confirmed, const std::string& target) const;

    // Defined in the .cpp file, so it can be used only there.
    template <class Change> void change(const std::string& jobId, Change&& apply);
    void emit(const std::string& jobId);

    RuntimeMaterializer& runtime_;
    EventSink& events_;
    RemediationJobSettings settings_;
    // Guards jobs_; mutable so that the const queries can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, RemediationJobRecord> jobs_;
    std::atomic<std::uint64_t> counter_{1};
    // Declared last and so destroyed first: its destructor waits for threads that use the members
    // above.
    DetachedThreads workers_;
};

nlohmann::ordered_json remediationJobStatus(const std::string& jobId,
                                            const RemediationJobRecord& record);

} // namespace telvora::host

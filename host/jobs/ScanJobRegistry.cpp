/*
 * Runs Windows scans as background jobs, with one record per job in jobs_ under mutex_. start
 * prepares the runtime, stores a queued record and launches a worker; work runs the script, feeds
 * its progress lines to progressUpdate and ends with update. Both updaters edit under the lock and
 * call emit after releasing it. stop sets a flag that work checks and passes on to the script run.
 * A record stays until forget removes it.
 */
#include "ScanJobRegistry.h"

#include "../platform/Environment.h"
#include "../platform/Utf8Text.h"
#include "../powershell/ScanRun.h"
#include "../powershell/ScriptArguments.h"
#include "SimulatedDocument.h"

#include <memory>
#include <system_error>

namespace telvora::host {
namespace {

template <class T> nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::string unknownJob(const std::string& jobId) {
    return "Unknown scan job: " + jobId;
}

} // namespace

// Leaves out the result text, which is fetched through result; absent values appear as null.
nlohmann::ordered_json scanJobStatus(const std::string& jobId, const ScanJobRecord& record) {
    nlohmann::ordered_json status;
    status["jobId"] = jobId;
    status["state"] = record.state;
    status["message"] = record.message;
    status["startedAtMs"] = record.startedAtMs;
    status["finishedAtMs"] = orNull(record.finishedAtMs);
    status["error"] = orNull(record.error);
    status["currentCollector"] = orNull(record.currentCollector);
    status["collectorIndex"] = orNull(record.collectorIndex);
    status["collectorTotal"] = orNull(record.collectorTotal);
    status["simulated"] = record.simulated;
    return status;
}

ScanJobRegistry::ScanJobRegistry(RuntimeMaterializer& runtime, EventSink& events)
    : runtime_(runtime), events_(events) {}

// Blocks until the workers have ended, because they use this object's map, lock and sink. It does
// not set their stop flags.
ScanJobRegistry::~ScanJobRegistry() {
    workers_.waitForAll();
}

// A refused target, a runtime that cannot be prepared and an absent script fail the call itself,
// and no job is made. Each successful call makes a new job, even for a target that is already
// being scanned.
Result<std::string> ScanJobRegistry::start(const std::optional<std::string>& targetComputerName) {
    const std::string target = trimWhiteSpace(targetComputerName.value_or("localhost"));
    if (auto refusal = refuseParameterLikeTarget(target)) return Failure{*refusal};

    auto lease = runtime_.ensure();
    if (!lease) return Failure{lease.error()};
    const auto script = lease->scriptPath("runners/run-scan.ps1");
    std::error_code error;
    if (std::filesystem::symlink_status(script, error).type() ==
        std::filesystem::file_type::not_found)
        return Failure{"Telvora scan script not found at: " + script.string()};

    const std::uint64_t number = counter_.fetch_add(1);
    // At 1700000000000 with number 7 the id is scan-1700000000000-7; the number keeps ids apart
    // within one millisecond.
    const std::string jobId =
        "scan-" + std::to_string(currentTimeMs()) + "-" + std::to_string(number);
    ScanJobRecord record;
    record.state = "queued";
    record.message = "Preparing Windows scan";
    record.startedAtMs = currentTimeMs();
    // Taken before the record is moved into the map. The worker shares ownership of the flag, so
    // it can read it without the lock.
    auto stopRequested = record.stopRequested;
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace(jobId, std::move(record));
    }
    emit(jobId);

    // std::function needs a copyable callable, and a shared pointer is copyable whatever the lease
    // allows. The worker moves the lease out of it; if no thread starts, the lease goes when start
    // returns.
    auto sharedLease = std::make_shared<RuntimeLease>(std::move(*lease));
    auto failure = workers_.start([this, jobId, sharedLease, script, target, stopRequested] {
        work(jobId, std::move(*sharedLease), script, target, stopRequested);
    });
    // The queued job has already been announced, so this failure is stored in the job and the id
    // is still returned.
    if (failure)
        update(jobId, "failed", "Scan failed", "Unable to start the scan worker: " + *failure, {});
    return jobId;
}

// Body of the worker thread. It owns the lease, which it holds while the script runs, and ends the
// job through exactly one final update.
void ScanJobRegistry::work(const std::string& jobId, RuntimeLease lease,
                           const std::filesystem::path& script, const std::string& target,
                           std::shared_ptr<std::atomic<bool>> stopRequested) {
    // A stop that arrives before the worker begins ends the job here, without launching the
    // script. A stopped job counts as failed and carries the stop message as its error.
    if (stopRequested->load()) {
        update(jobId, "failed", "Scan stopped", std::string(scanStoppedMessage), {});
        return;
    }
    update(jobId, "running", "Collecting Windows diagnostic signals", {}, {});
    auto outcome = runScanScript(
        script, target,
        [this, &jobId](const ProgressLine& line) {
            progressUpdate(jobId, line.collector, line.index, line.total);
        },
        stopRequested.get());
    // The script is done with the runtime directory before the job is announced as ended.
    { RuntimeLease released = std::move(lease); }
    if (outcome) {
        // Read here, outside the lock, so that every status of the ended job can tell.
        const bool simulated = isSimulatedDocument(*outcome);
        update(jobId, "completed", "Scan completed", {}, std::move(*outcome), simulated);
    } else
        update(jobId, "failed", "Scan failed", outcome.error(), {});
}

// Sets the state and replaces error, result and simulated together, so a value not passed on is
// cleared. The two end states also set finishedAtMs, which forget relies on. Collector fields are
// left alone and still show the last collector after the end. An unknown id is ignored.
void ScanJobRegistry::update(const std::string& jobId, const std::string& state,
                             const std::string& message, std::optional<std::string> error,
                             std::optional<std::string> result, bool simulated) {
    {
        std::lock_guard lock(mutex_);
        auto found = jobs_.find(jobId);
        if (found == jobs_.end()) return;
        auto& record = found->second;
        record.state = state;
        record.message = message;
        record.error = std::move(error);
        record.result = std::move(result);
        record.simulated = simulated;
        if (state == "completed" || state == "failed") record.finishedAtMs = currentTimeMs();
    }
    emit(jobId);
}

// Handles one progress line: collector "disk" with index 3 and total 12 gives the message
// "Collecting disk" and the position 3 of 12. Error, result and finish time are not touched.
void ScanJobRegistry::progressUpdate(const std::string& jobId, const std::string& collector,
                                     std::uint64_t index, std::uint64_t total) {
    {
        std::lock_guard lock(mutex_);
        auto found = jobs_.find(jobId);
        if (found == jobs_.end()) return;
        auto& record = found->second;
        record.state = "running";
        record.message = "Collecting " + collector;
        record.currentCollector = collector;
        record.collectorIndex = index;
        record.collectorTotal = total;
    }
    emit(jobId);
}

// Takes the snapshot under the lock and sends it after unlocking, so the sink may call back into
// this registry. A job forgotten in the meantime sends nothing.
void ScanJobRegistry::emit(const std::string& jobId) {
    std::optional<nlohmann::ordered_json> status;
    {
        std::lock_guard lock(mutex_);
        if (auto found = jobs_.find(jobId); found != jobs_.end())
            status = scanJobStatus(jobId, found->second);
    }
    if (status) emitIgnoringFailure(events_, scanJobEvent, *status);
}

Result<nlohmann::ordered_json> ScanJobRegistry::status(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found == jobs_.end()) return Failure{unknownJob(jobId)};
    return scanJobStatus(jobId, found->second);
}

// Only raises the flag and returns without waiting; the state changes later, when the worker ends
// the job. For a job that has already ended it succeeds without effect.
Result<std::monostate> ScanJobRegistry::stop(const std::string& jobId) {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found == jobs_.end()) return Failure{unknownJob(jobId)};
    found->second.stopRequested->store(true);
    return std::monostate{};
}

// Removes ended jobs only. A queued or running one is silently kept, because its worker still has
// to store the outcome in the record.
void ScanJobRegistry::forget(const std::string& jobId) {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found != jobs_.end() && found->second.finishedAtMs) jobs_.erase(found);
}

// Reading leaves the record in place, so the text can be fetched again until forget is called. A
// queued or running job gives a failure that names its state, such as "is still running".
Result<std::string> ScanJobRegistry::result(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found == jobs_.end()) return Failure{unknownJob(jobId)};
    const auto& record = found->second;
    if (record.state == "failed")
        return Failure{record.error.value_or("The scan failed without an error message.")};
    if (record.state == "completed") {
        if (!record.result) return Failure{"The completed scan has no result payload."};
        return *record.result;
    }
    return Failure{"Scan job " + jobId + " is still " + record.state + "."};
}

} // namespace telvora::host

/*
 * Runs remediation jobs on detached workers and keeps one record per job in jobs_. start checks
 * the request, inserts a queued record and hands its id to a worker; work marks it running, calls
 * runRemediation and stores the outcome. Once inserted, a record is edited through change, which
 * works under mutex_ and then has emit send a snapshot with the lock released. status, result and
 * findActive read the same map under that lock. Ended records stay in the map for later queries.
 */
#include "RemediationJobRegistry.h"

#include "../platform/Environment.h"
#include "../platform/PathText.h"
#include "../platform/PrivateDirectory.h"
#include "../platform/Utf8Text.h"
#include "../powershell/ScriptArguments.h"
#include "../powershell/ScriptRun.h"
#include "LocalTarget.h"
#include "MonitoredRemediationRun.h"
#include "RemediationScripts.h"

#include <system_error>

namespace telvora::host {
namespace {

template <class T> nlohmann::ordered_json orNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

std::string unknownJob(const std::string& jobId) {
    return "Unknown remediation job: " + jobId;
}

// These are the two states before an end. The duplicate check in start and the search in
// findActive both rest on this test, so a new unfinished state has to be added here.
bool isActive(const RemediationJobRecord& record) {
    return record.state == "queued" || record.state == "running";
}

// The error code overload keeps a missing or locked file from throwing, so cleaning up cannot
// change the outcome of a job.
void removeQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// Step total shown for a confirmed run until the first progress report replaces it; a preview
// counts as one step.
constexpr std::uint8_t realRunSteps = 5;

} // namespace

// Builds the JSON used for status queries and events alike. Absent values are written as null, not
// left out, so the set of keys is the same in each state. The result text is not part of it and
// has to be fetched through result.
nlohmann::ordered_json remediationJobStatus(const std::string& jobId,
                                            const RemediationJobRecord& record) {
    nlohmann::ordered_json status;
    status["jobId"] = jobId;
    status["remediationId"] = record.remediationId;
    status["targetComputerName"] = record.targetComputerName;
    status["dryRun"] = record.dryRun;
    status["state"] = record.state;
    status["message"] = record.message;
    status["phase"] = orNull(record.phase);
    status["percent"] = orNull(record.percent);
    status["stepIndex"] = orNull(record.stepIndex);
    status["stepTotal"] = orNull(record.stepTotal);
    status["startedAtMs"] = record.startedAtMs;
    status["lastActivityAtMs"] = orNull(record.lastActivityAtMs);
    status["finishedAtMs"] = orNull(record.finishedAtMs);
    status["error"] = orNull(record.error);
    return status;
}

RemediationJobSettings defaultRemediationJobSettings() {
    RemediationJobSettings settings;
#ifdef _WIN32
    settings.progressFolder = []() -> Result<std::filesystem::path> {
        return temporaryDirectory();
    };
#else
    // Progress files hold what the page shows; a shared /tmp would let others forge them.
    settings.progressFolder = privateWorkingBase;
#endif
    // The lambda picks the one-argument overload, which tests against this machine's names.
    settings.isLocal = [](std::string_view name) { return isLocalTarget(name); };
    return settings;
}

RemediationJobRegistry::RemediationJobRegistry(RuntimeMaterializer& runtime, EventSink& events,
                                               RemediationJobSettings settings)
    : runtime_(runtime), events_(events), settings_(std::move(settings)) {}

// Workers hold this object's address and use its map, lock and sink, so destruction blocks until
// the last one has ended. A running script is waited for, not cancelled.
RemediationJobRegistry::~RemediationJobRegistry() {
    workers_.waitForAll();
}

// Gives the reason to refuse, or nothing when the job may go on. A preview needs no confirmation
// but must still name this computer. With dryRun and confirmed both false, the request is refused
// before the target is looked at. start and runRemediation both call it, so the conditions are
// tested again on the worker just before a script is chosen.
std::optional<std::string> RemediationJobRegistry::refusal(const std::string& remediationId,
                                                           bool dryRun, bool confirmed,
                                                           const std::string& target) const {
    if (remediationId.empty()) return "A remediation identifier is required.";
    if (!dryRun && !confirmed) return "Remediation execution requires explicit user confirmation.";
    if (!settings_.isLocal(target)) return "Remote remediation execution is not enabled yet.";
    return std::nullopt;
}

Result<std::string>
RemediationJobRegistry::start(const std::string& requestedId, bool dryRun, bool confirmed,
                              const std::optional<std::string>& targetComputerName) {
    const std::string remediationId = trimWhiteSpace(requestedId);
    // No target means localhost; a blank one stays blank after trimming and is judged by
    // settings_.isLocal.
    const std::string target = trimWhiteSpace(targetComputerName.value_or("localhost"));
    if (auto refused = refusal(remediationId, dryRun, confirmed, target)) return Failure{*refused};

    std::string jobId;
    {
        // One critical section for the duplicate search and the insert: two starts of the
        // same remediation at the same instant make one job.
        std::lock_guard lock(mutex_);
        // Ended jobs are still in the map but fail isActive, so a finished remediation can be
        // started again under a new id.
        for (const auto& [id, record] : jobs_) {
            if (record.remediationId == remediationId && isActive(record) &&
                equalsIgnoringAsciiCase(record.targetComputerName, target))
                return id;
        }
        const std::uint64_t now = currentTimeMs();
        // The counter separates jobs made in the same millisecond: at 1700000000000 the first job
        // gets remediation-1700000000000-1 and the next one a final 2.
        jobId = "remediation-" + std::to_string(now) + "-" + std::to_string(counter_.fetch_add(1));
        RemediationJobRecord record;
        record.remediationId = remediationId;
        record.targetComputerName = target;
        record.dryRun = dryRun;
        record.state = "queued";
        record.message = "Preparing remediation";
        record.phase = "preparing";
        record.percent = 1;
        record.stepIndex = 1;
        record.stepTotal = dryRun ? 1 : realRunSteps;
        record.startedAtMs = now;
        record.lastActivityAtMs = now;
        jobs_.emplace(jobId, std::move(record));
    }
    // Called after the lock is released, because emit takes mutex_ itself and std::mutex is not
    // recursive. Coming before the worker starts, it announces queued ahead of running.
    emit(jobId);

    // The arguments are captured by value because start may return before the worker reads them.
    auto failure = workers_.start([this, jobId, remediationId, target, dryRun, confirmed] {
        work(jobId, remediationId, target, dryRun, confirmed);
    });
    if (failure) {
        // The id has already been announced, so a thread that cannot start makes a failed job and
        // not a failed call. The caller still gets the id and finds the reason in status or
        // result.
        change(jobId, [&](RemediationJobRecord& record) {
            record.state = "failed";
            record.message = "Remediation failed";
            record.error = "Unable to start the remediation worker: " + *failure;
            record.finishedAtMs = currentTimeMs();
        });
    }
    return jobId;
}

// Body of the worker thread. The running state and the end state both go through change, so each
// is announced. At the end either result or error is set and the other is cleared.
void RemediationJobRegistry::work(const std::string& jobId, const std::string& remediationId,
                                  const std::string& target, bool dryRun, bool confirmed) {
    change(jobId, [&](RemediationJobRecord& record) {
        record.state = "running";
        record.message = dryRun ? "Previewing remediation changes" : "Applying remediation";
        record.phase = dryRun ? "preparing" : "remediating";
        // A preview is not polled for progress, so it shows a fixed 5. A confirmed run clears the
        // 1 set by start, leaving the percentage unknown until the script reports one.
        record.percent = dryRun ? std::optional<std::uint64_t>(5) : std::nullopt;
        record.stepIndex = 1;
        record.stepTotal = dryRun ? 1 : realRunSteps;
        record.lastActivityAtMs = currentTimeMs();
    });
    auto outcome = runRemediation(jobId, remediationId, target, dryRun, confirmed);
    change(jobId, [&](RemediationJobRecord& record) {
        record.state = outcome ? "completed" : "failed";
        record.message = outcome ? "Remediation completed" : "Remediation failed";
        record.result = outcome ? std::optional<std::string>(std::move(*outcome)) : std::nullopt;
        record.error = outcome ? std::nullopt : std::optional<std::string>(outcome.error());
        record.finishedAtMs = currentTimeMs();
    });
}

Result<std::string> RemediationJobRegistry::runRemediation(const std::string& jobId,
                                                           const std::string& remediationId,
                                                           const std::string& target, bool dryRun,
                                                           bool confirmed) {
    if (auto refused = refusal(remediationId, dryRun, confirmed, target)) return Failure{*refused};
    const auto file = remediationScriptFor(remediationId);
    if (!file) return Failure{"Unsupported remediation identifier: " + remediationId + "."};
    // The lease lives in this scope, so it is held while the script runs and is given up on
    // return, before work announces the end.
    auto lease = runtime_.ensure();
    if (!lease) return Failure{lease.error()};
    const auto script = lease->scriptPath("remediations/" + std::string(*file));
    std::error_code error;
    // symlink_status does not follow links and gives other errors a different type, so this
    // refuses a path that does not exist and nothing else.
    if (std::filesystem::symlink_status(script, error).type() ==
        std::filesystem::file_type::not_found)
        return Failure{"Remediation script not found at: " + script.string()};
    const auto scriptText = scriptPathText(script);
    if (!scriptText) return Failure{"Invalid PowerShell remediation script path."};

    auto folder = settings_.progressFolder();
    if (!folder)
        return Failure{"Unable to prepare the remediation progress file: " + folder.error()};
    // The job id in the name keeps two jobs from sharing a file.
    const auto progressFile = *folder / ("telvora-" + jobId + "-progress.json");
    // Cleared before the launch, so that old text under this name cannot be taken for progress of
    // this run.
    removeQuietly(progressFile);

    std::vector<std::string> further{"-TargetComputerName", scriptTarget(target)};
    if (dryRun) further.push_back("-DryRun");
    const EnvironmentAdditions environment{
        {"TELVORA_REMEDIATION_PROGRESS_FILE", utf8FromPath(progressFile)}};

    if (dryRun) {
        auto run = runScriptToCompletion(*scriptText, further, environment);
        if (!run) return Failure{"Failed to preview remediation PowerShell: " + run.error()};
        removeQuietly(progressFile);
        // The exit code alone decides: text on standard error does not fail a preview that ends
        // with 0.
        if (run->exitCode == 0) return decodeUtf8Lossy(run->standardOutput);
        return Failure{"Remediation preview failed: " +
                       trimWhiteSpace(decodeUtf8Lossy(run->standardError))};
    }
    return runMonitoredRemediation(scriptChildSpec(*scriptText, further, environment), progressFile,
                                   settings_.pollInterval,
                                   [&](const RemediationProgress& progress) {
                                       // Called on this worker thread, from the poll loop. A
                                       // report replaces all the progress fields, so a percentage
                                       // or step missing from the new text becomes null again and
                                       // does not keep its last value.
                                       change(jobId, [&](RemediationJobRecord& record) {
                                           record.state = "running";
                                           record.lastActivityAtMs = currentTimeMs();
                                           record.phase = progress.phase;
                                           record.message = progress.message;
                                           record.percent = progress.percent;
                                           record.stepIndex = progress.stepIndex;
                                           record.stepTotal = progress.stepTotal;
                                       });
                                   });
}

// Applies one edit under mutex_ and announces it after unlocking. apply must not call a method
// that locks mutex_, or the thread would block on itself. An unknown id is ignored and sends no
// event.
template <class Change>
void RemediationJobRegistry::change(const std::string& jobId, Change&& apply) {
    {
        std::lock_guard lock(mutex_);
        auto found = jobs_.find(jobId);
        if (found == jobs_.end()) return;
        apply(found->second);
    }
    emit(jobId);
}

// Copies the status under the lock and sends it without the lock, so a slow sink does not hold up
// other jobs and a sink may query this registry while it handles the event.
void RemediationJobRegistry::emit(const std::string& jobId) {
    std::optional<nlohmann::ordered_json> status;
    {
        std::lock_guard lock(mutex_);
        if (auto found = jobs_.find(jobId); found != jobs_.end())
            status = remediationJobStatus(jobId, found->second);
    }
    if (status) emitIgnoringFailure(events_, remediationJobEvent, *status);
}

Result<nlohmann::ordered_json> RemediationJobRegistry::status(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found == jobs_.end()) return Failure{unknownJob(jobId)};
    return remediationJobStatus(jobId, found->second);
}

// Gives the output of a completed job. A failed job yields its stored error, and a queued or
// running one yields a failure that names its state, so a caller has to look at status to tell the
// two apart. Reading does not remove the job.
Result<std::string> RemediationJobRegistry::result(const std::string& jobId) const {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(jobId);
    if (found == jobs_.end()) return Failure{unknownJob(jobId)};
    const auto& record = found->second;
    if (record.state == "failed")
        return Failure{record.error.value_or("The remediation failed without an error message.")};
    if (record.state == "completed") {
        if (!record.result) return Failure{"The completed remediation has no result payload."};
        return *record.result;
    }
    return Failure{"Remediation job " + jobId + " is still " + record.state + "."};
}

// Nothing active is a success holding JSON null, not a failure, so callers must test for null. The
// duplicate check in start leaves at most one active job for a remediation and target.
Result<nlohmann::ordered_json>
RemediationJobRegistry::findActive(const std::string& remediationId,
                                   const std::optional<std::string>& targetComputerName) const {
    const std::string target = trimWhiteSpace(targetComputerName.value_or("localhost"));
    std::lock_guard lock(mutex_);
    const std::pair<const std::string, RemediationJobRecord>* newest = nullptr;
    for (const auto& entry : jobs_) {
        const auto& record = entry.second;
        if (record.remediationId != remediationId || !isActive(record) ||
            !equalsIgnoringAsciiCase(record.targetComputerName, target))
            continue;
        if (newest == nullptr || record.startedAtMs >= newest->second.startedAtMs) newest = &entry;
    }
    if (newest == nullptr) return nlohmann::ordered_json(nullptr);
    return remediationJobStatus(newest->first, newest->second);
}

} // namespace telvora::host

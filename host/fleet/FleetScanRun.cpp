/*
 * Runs a batch of scans from one coordinator thread. A polling loop starts registry jobs up to the
 * parallel limit, follows each by its status, and hands a completed one to an async task that
 * analyses and stores it. Once construction is over only the coordinator changes targets, and it
 * writes what status() reads under the mutex, so other threads see each target whole. A stop is
 * just a flag that the loop notices on its next pass; the run ends when no scan is left in hand.
 */
#include "FleetScanRun.h"

#include "../platform/Environment.h"
#include "../powershell/ScanRun.h"
#include "FleetSummary.h"
#include "ScanHistory.h"
#include "api/AnalysisEntries.h"
#include "health/ScoreBand.h"
#include "model/RecordJson.h"
#include "pipeline/AnalysisClock.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace telvora::host {
namespace {

using Json = nlohmann::ordered_json;

// One sleep per pass of the coordinator, so a scan's end, or a stop request, may go unnoticed for
// about this long.
constexpr auto pollInterval = std::chrono::milliseconds(25);

// Falls back to an empty string when the value is not an object, the key is missing or it holds
// another type, where json's own value() would throw on a wrong type.
std::string textOf(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Counts by exclusion: "completed", "unavailable", "failed" and "stopped" are ends, and so would
// be a state added later unless it is named here.
bool isEnded(const std::string& state) {
    return state != "waiting" && state != "running";
}

// Why a completed scan has no health score: what its first limitation says.
std::string unavailableReason(const Json& result) {
    const auto runtime = result.find("runtime");
    if (runtime != result.end() && runtime->is_object()) {
        const auto limitations = runtime->find("limitations");
        if (limitations != runtime->end() && limitations->is_array() && !limitations->empty()) {
            const std::string message = textOf(limitations->front(), "message");
            if (!message.empty()) return message;
        }
    }
    return "No collector completed.";
}

} // namespace

// A parallel count below 1 is raised to 1; with 0 the coordinator could start nothing and would
// poll until stopped.
FleetScanRun::FleetScanRun(ScanJobRegistry& scans, StoreAccess store,
                           std::vector<std::string> targets, int parallel)
    : scans_(scans), store_(std::move(store)), parallel_(std::max(1, parallel)) {
    for (auto& name : targets) {
        Target target;
        target.name = std::move(name);
        targets_.push_back(std::move(target));
    }
    // Started last, because the coordinator reads targets_ at once and keeps pointers into it: the
    // vector must be full by now and must not grow or be reordered later.
    coordinator_ = std::thread([this] { coordinate(); });
}

FleetScanRun::~FleetScanRun() {
    requestStop();
    if (coordinator_.joinable()) coordinator_.join();
}

void FleetScanRun::requestStop() {
    stopRequested_ = true;
}

bool FleetScanRun::ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

// The predicate is checked under the mutex before any wait, so a call made after the end returns
// at once.
void FleetScanRun::waitUntilEnded() {
    std::unique_lock lock(mutex_);
    endedSignal_.wait(lock, [this] { return ended_; });
}

Json FleetScanRun::status() const {
    const std::uint64_t now = currentTimeMs();
    std::lock_guard lock(mutex_);
    Json targets = Json::array();
    std::size_t done = 0;
    for (const auto& target : targets_) {
        Json row{{"name", target.name}, {"state", target.state}};
        if (target.state == "running") {
            row["collectorIndex"] = target.progress.value("collectorIndex", Json(nullptr));
            row["collectorTotal"] = target.progress.value("collectorTotal", Json(nullptr));
            row["elapsedMs"] = now - target.startedAtMs;
        } else if (target.endedAtMs != 0) {
            // A target stopped while still waiting has no end time and gets no elapsedMs; one
            // whose start failed has equal times and shows 0.
            row["elapsedMs"] = target.endedAtMs - target.startedAtMs;
        }
        // The outcome's keys are laid flat into the row, so an outcome key named like one set
        // above would replace it.
        for (const auto& [key, value] : target.outcome.items())
            row[key] = value;
        if (isEnded(target.state)) ++done;
        targets.push_back(std::move(row));
    }
    std::string state = ended_ ? (endedByStop_ ? "stopped" : "completed")
                               : (stopRequested_ ? "stopping" : "running");
    return Json{{"state", state},
                {"total", targets_.size()},
                {"done", done},
                {"parallel", parallel_},
                {"targets", std::move(targets)}};
}

// State and outcome change under one lock, so a reader never sees an ended state beside the
// previous outcome.
void FleetScanRun::setTarget(Target& target, std::string state, Json outcome) {
    std::lock_guard lock(mutex_);
    target.state = std::move(state);
    target.outcome = std::move(outcome);
    if (isEnded(target.state) && target.startedAtMs != 0) target.endedAtMs = currentTimeMs();
}

void FleetScanRun::coordinate() {
    std::vector<Target*> running;
    std::size_t next = 0;
    bool stopsSent = false;
    for (;;) {
        // Read once per pass, so both steps below act on the same answer. A stop that arrives just
        // after this reading may let scans start in this pass, but they are in `running` when the
        // next pass sends the stops.
        const bool stopping = stopRequested_.load();
        while (!stopping && running.size() < static_cast<std::size_t>(parallel_) &&
               next < targets_.size()) {
            Target& target = targets_[next++];
            startScan(target);
            // A target whose start failed has already ended and takes no place, so the loop moves
            // straight on to the next name.
            if (target.state == "running") running.push_back(&target);
        }
        // Sent once only. The jobs stay in `running`, since followScan() still has to learn from
        // the registry how each one ended.
        if (stopping && !stopsSent) {
            for (Target* target : running)
                (void)scans_.stop(target->jobId);
            stopsSent = true;
        }
        if (running.empty() && (stopping || next >= targets_.size())) break;
        std::this_thread::sleep_for(pollInterval);
        // The predicate has effects, such as emptying a future, and relies on being applied
        // exactly once to each element. Only the pointer is erased; the target stays in targets_.
        std::erase_if(running, [this](Target* target) { return followScan(*target); });
    }
    // The leftover targets and ended_ change under the same lock, so whoever sees the run ended
    // finds no target still "waiting".
    std::lock_guard lock(mutex_);
    endedByStop_ = stopRequested_.load();
    for (auto& target : targets_)
        if (target.state == "waiting") {
            target.state = "stopped";
            target.outcome = Json{{"error", "Not scanned: the fleet scan was stopped."}};
        }
    ended_ = true;
    endedSignal_.notify_all();
}

// The registry is called before the mutex is taken, so status() is not held up while a job starts.
void FleetScanRun::startScan(Target& target) {
    auto jobId = scans_.start(target.name);
    std::lock_guard lock(mutex_);
    target.startedAtMs = currentTimeMs();
    if (!jobId) {
        target.state = "failed";
        target.endedAtMs = target.startedAtMs;
        target.outcome = Json{{"error", jobId.error()}};
        return;
    }
    target.jobId = *jobId;
    target.state = "running";
}

// Works in two phases: until the job completes its status is polled, and once `recording` holds a
// future only that future is. The coordinator drops the target when this returns true.
bool FleetScanRun::followScan(Target& target) {
    if (target.recording.valid()) {
        // A zero wait only asks whether the task is done, so one slow analysis does not hold up
        // the other targets.
        if (target.recording.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        auto [state, outcome] = target.recording.get();
        // The job is forgotten only now because recordCompletedScan() fetches its result from the
        // registry by this id.
        scans_.forget(target.jobId);
        setTarget(target, std::move(state), std::move(outcome));
        return true;
    }
    auto status = scans_.status(target.jobId);
    if (!status) {
        setTarget(target, "failed", Json{{"error", status.error()}});
        return true;
    }
    const std::string state = textOf(*status, "state");
    if (state == "failed") {
        const std::string error = textOf(*status, "error");
        scans_.forget(target.jobId);
        // The registry reports a stopped job as failed. It counts as "stopped" only with the stop
        // message and a stop requested here; a scan that broke for another reason meanwhile stays
        // "failed".
        const bool stopped = stopRequested_.load() && error == scanStoppedMessage;
        setTarget(target, stopped ? "stopped" : "failed", Json{{"error", error}});
        return true;
    }
    if (state == "completed") {
        // Analysed while the other scans are followed; the computer counts as running until it
        // is stored, so no more than `parallel` scans are ever in hand.
        auto record = [this, jobId = target.jobId, name = target.name,
                       simulated = status->value("simulated", false)] {
            std::string outcomeState;
            Json outcome = recordCompletedScan(jobId, name, simulated, outcomeState);
            return std::pair<std::string, Json>(std::move(outcomeState), std::move(outcome));
        };
        try {
            // The async policy is needed: a deferred task would never report ready to the zero
            // wait above, and the target would stay running for good.
            target.recording = std::async(std::launch::async, record);
        } catch (const std::system_error&) {
            // No thread could be started, so the work is done here, holding up the coordinator,
            // and its result is put in a ready future that the next pass collects in the usual
            // way.
            std::promise<std::pair<std::string, Json>> done;
            done.set_value(record());
            target.recording = done.get_future();
        }
        return false;
    }
    std::lock_guard lock(mutex_);
    target.progress = Json{{"collectorIndex", status->value("collectorIndex", Json(nullptr))},
                           {"collectorTotal", status->value("collectorTotal", Json(nullptr))}};
    return false;
}

// Runs beside the coordinator, so it works from copies and touches no Target; the state and
// outcome go back through the future.
Json FleetScanRun::recordCompletedScan(const std::string& jobId, const std::string& name,
                                       bool simulated, std::string& state) {
    // Set first so that each early return below reports a failure; only the last two exits change
    // it.
    state = "failed";
    auto payload = scans_.result(jobId);
    if (!payload) return Json{{"error", payload.error()}};
    Json result;
    try {
        const pipeline::SystemClock clock;
        result =
            Json::parse(model::writeAnalysisResult(api::analyzeScanPayload(*payload, name, clock)));
    } catch (const std::exception& error) {
        return Json{{"error", std::string(error.what())}};
    }
    auto store = store_();
    // A store that cannot be opened becomes a failed save, so both cases give the same kind of
    // message.
    auto saved = store ? (*store)->saveScan(result, simulated)
                       : Result<std::monostate>(Failure{store.error()});
    if (!saved) return Json{{"error", "The scan was not recorded: " + saved.error()}};

    // Checked after saving: a scan without a usable score is still stored, but ends "unavailable"
    // with the reason.
    const bool usable = isScanUsable(result);
    Json outcome{{"computerName", historyComputerName(result)}, {"simulated", simulated}};
    if (!usable) {
        state = "unavailable";
        outcome["error"] = unavailableReason(result);
        return outcome;
    }
    state = "completed";
    const double score = result.value("healthScore", 0.0);
    outcome["healthScore"] = result["healthScore"];
    outcome["band"] = std::string(health::scoreBand(score).band);
    // On a non-const object [] adds a null for a missing key, which the is_array() checks turn
    // into a count of 0 and a null topProblem.
    const auto& problems = result["problems"];
    outcome["problemCount"] = problems.is_array() ? problems.size() : 0;
    outcome["topProblem"] = problems.is_array() && !problems.empty()
                                ? fleetProblemBrief(problems.front())
                                : Json(nullptr);
    return outcome;
}

} // namespace telvora::host

/*
 * Builds the table of scripts to run against localhost and runs it on a small pool of threads,
 * turning each run into one record. Workers take the next table index from a shared counter, start
 * that script with a path from the runtime lease, and store its record in the slot of the same
 * index. The calling thread walks the slots from first to last and waits for each one, so records
 * and sink calls keep table order whatever order the scripts finish in.
 */
#include "DoctorRun.h"

#include "ContractCatalog.h"
#include "TimedScriptRun.h"

#include "../collectors/SingleCollector.h"
#include "../powershell/ScriptArguments.h"
#include "../powershell/ScriptRun.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace telvora::doctor {
namespace {

// Starting PowerShell is not part of a collector's time in the scan runner; the doctor's limit
// covers the whole process.
constexpr std::chrono::seconds startAllowance{30};
// The deep analyses stop their own tools after 2760 seconds.
constexpr std::chrono::seconds deepAnalysisLimit{2760};

const std::vector<std::string> localTarget{"-TargetComputerName", "localhost"};

// A run that never started or ran out of time keeps the record's default outcome, Failed, with one
// problem line; only a completed run goes on to checkScriptOutput.
ScriptRecord recordOf(const DoctorScript& script, const host::Result<TimedRun>& run) {
    ScriptRecord record;
    record.script = script.check.name;
    record.kind = script.check.kind;
    if (!run) {
        record.problems = {"PowerShell could not be started: " + run.error()};
        return record;
    }
    record.duration = run->duration;
    if (!run->completed) {
        record.problems = {"It did not finish within " + std::to_string(script.timeLimit.count()) +
                           " seconds."};
        return record;
    }
    ScriptCheck check = checkScriptOutput(script.check, *run->completed);
    record.outcome = check.outcome;
    record.problems = std::move(check.problems);
    record.limitations = std::move(check.limitations);
    record.document = std::move(check.document);
    return record;
}

// An inventory's name in the doctor's lines, and the list its document holds.
std::pair<std::string, std::string> inventoryOf(std::string_view script) {
    if (script == "collectors/applications.ps1") return {"applications", "applications"};
    if (script == "collectors/services-inventory.ps1") return {"services-inventory", "services"};
    return {"drivers-inventory", "drivers"};
}

} // namespace

std::vector<DoctorScript> doctorScripts(bool deep) {
    std::vector<DoctorScript> scripts;
    const std::chrono::seconds collectorLimit{collectorTimeoutSeconds()};
    for (const auto& collector : scanCollectorCatalog())
        scripts.push_back({{collector.name, ScriptKind::ScanCollector, collector.name},
                           "collectors/" + collector.name + ".ps1",
                           localTarget,
                           collectorLimit + startAllowance});
    if (!deep) return scripts;
    for (const auto& single : host::singleCollectors()) {
        std::vector<std::string> arguments = single.extraArguments;
        arguments.insert(arguments.end(), localTarget.begin(), localTarget.end());
        // Extra arguments tell the two kinds of single script apart: without them it is an
        // inventory, with them a deep analysis whose name is the last extra argument.
        if (single.extraArguments.empty()) {
            const auto& [name, list] = inventoryOf(single.script);
            scripts.push_back({{name, ScriptKind::Inventory, list},
                               std::string(single.script),
                               arguments,
                               collectorLimit + startAllowance});
        } else {
            const std::string& name = single.extraArguments.back();
            // The catalog signal whose collector has this name gives the id that checkDeepAnalysis
            // later expects in the document.
            std::string signalId;
            for (const auto& signal : signalCatalog())
                if (signal.collector == name) signalId = signal.id;
            scripts.push_back({{name, ScriptKind::DeepAnalysis, signalId},
                               std::string(single.script),
                               arguments,
                               deepAnalysisLimit + startAllowance});
        }
    }
    return scripts;
}

host::Result<std::vector<ScriptRecord>> runDoctorScripts(const std::vector<DoctorScript>& scripts,
                                                         host::RuntimeMaterializer& runtime,
                                                         const ScriptRecordSink& sink,
                                                         std::size_t parallel) {
    auto lease = runtime.ensure();
    if (!lease) return host::Failure{lease.error()};
    // One slot per script, sized before the workers start so that no slot moves while they write;
    // an empty slot means the script has not finished.
    std::vector<std::optional<ScriptRecord>> done(scripts.size());
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};

    auto work = [&] {
        // The atomic increment hands each index to one worker only; a worker stops at its first
        // index past the end.
        for (std::size_t i = next++; i < scripts.size(); i = next++) {
            const DoctorScript& script = scripts[i];
            // Stays as the result when the path gives no text, so the script still gets a failed
            // record and the loop waiting on its slot can go on.
            host::Result<TimedRun> run = host::Failure{"Invalid script path."};
            if (const auto path = host::scriptPathText(lease->scriptPath(script.script)))
                run = runWithin(host::scriptChildSpec(*path, script.arguments), script.timeLimit);
            ScriptRecord record = recordOf(script, run);
            {
                std::lock_guard lock(mutex);
                done[i] = std::move(record);
            }
            finished.notify_all();
        }
    };
    // Declared after the lease, the slots and the mutex, so the threads are joined before any of
    // those is destroyed. With 4 allowed and 2 scripts, min gives 2 workers; max keeps at least
    // one.
    std::vector<std::jthread> workers;
    for (std::size_t w = 0; w < std::max<std::size_t>(1, std::min(parallel, scripts.size())); ++w)
        workers.emplace_back(work);

    std::vector<ScriptRecord> records;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done[i].has_value(); });
        records.push_back(*done[i]);
        // Unlocked before the sink runs, so that a slow sink does not keep workers from storing
        // their records.
        lock.unlock();
        if (sink) sink(records.back());
    }
    return records;
}

} // namespace telvora::doctor

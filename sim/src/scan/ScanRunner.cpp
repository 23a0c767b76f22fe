/*
 * Simulates the two runner scripts: a full scan over the collector list and a single on-demand
 * analysis. Both open the machine, read its active faults and either throw SimFailure or end with
 * one document on the output stream and exit code 0. The full scan also writes a progress line to
 * the error stream before each collector, which lets a host follow it while the payload stays
 * separate. Unreachable machines and timeouts are reported inside the document as "unknown"
 * signals, not as failed runs.
 */
#include "scan/ScanRunner.h"

#include "collectors/Collectors.h"
#include "machine/Faults.h"
#include "machine/Pace.h"
#include "machine/SimFailure.h"
#include "machine/StableHash.h"
#include "platform/CurrentProcess.h"
#include "scan/CollectorLimitation.h"
#include "scan/DocumentOutput.h"

#include <cstdio>
#include <ostream>

namespace telvora::sim {

namespace {

// Joins the start time in milliseconds with the low 24 bits of a hash over that time and the
// process id, so two processes starting in the same millisecond normally get different
// identifiers. The hash part is padded to six hex digits: a masked value of 0xAB prints as
// "0000ab".
std::string scanIdentifier(Clock::time_point started) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(started.time_since_epoch()).count();
    char text[48];
    std::snprintf(
        text, sizeof text, "scan-%lld-%06llx", static_cast<long long>(ms),
        static_cast<unsigned long long>(
            stableHash(std::to_string(ms) + ":" + std::to_string(currentProcessId())) & 0xFFFFFF));
    return text;
}

// The index is the 1-based position of the collector about to be announced. Each odd line precedes
// a genuine progress line and never replaces it, and a scan with fewer than 12 collectors prints
// only the first few of these cases.
void writeOddProgress(std::ostream& err, std::size_t index, std::size_t total) {
    // Lines a careless script could print: the host must keep reading and take only real ones.
    if (index == 2) err << progressPrefix << "x|" << total << "|cpu\n";
    if (index == 4) err << progressPrefix << "\n";
    if (index == 6) err << "   \n";
    if (index == 8) err << "WARNING: The collector wrote a warning on standard error.\n";
    if (index == 10) err << progressPrefix << "+" << index << "|" << total << "|Windows|Update\n";
    if (index == 12) err << progressPrefix << "-1|" << total << "|cpu\n";
}

// The catalog's rawData of an analysis that gave no verdict: every outcome flag false but the
// timeout's, and no exit code or duration, as no command ran to its end.
Json unfinishedAnalysisData(const std::string& collector, const std::string& state) {
    Json data = Json::object();
    data["state"] = state;
    data["healthy"] = false;
    data["timedOut"] = state == "timeout";
    // The two analyses have different flags: sfc-verify-only reports integrityViolations, while
    // the other reports repairable and nonRepairable.
    if (collector == "sfc-verify-only") {
        data["integrityViolations"] = false;
    } else {
        data["repairable"] = false;
        data["nonRepairable"] = false;
    }
    data["exitCode"] = -1;
    data["durationMs"] = 0;
    return data;
}

// Leaves the start of a JSON document on the output stream and an error text on the other. Both
// are flushed explicitly because an abrupt end cannot be relied on to write out buffered text.
[[noreturn]] void crash(const ScriptRun& run) {
    run.out << "{\"scanId\":\"";
    run.out.flush();
    run.err << "Process is terminated due to StackOverflowException.\n";
    run.err.flush();
    endProcessAbruptly();
}

} // namespace

int runScan(const ScriptRun& run) {
    const Machine machine =
        openMachine(run.library, run.stateDirectory, run.invocation.targetComputerName);
    const Faults faults = Faults::active(machine.model);
    if (faults.has("exit-nonzero"))
        throw SimFailure("run-scan.ps1 : Cannot bind argument to parameter 'Path' because it is "
                         "an empty string.");

    const Clock::time_point started = Clock::now();
    // The context keeps the start time for the whole scan, so every collector measures relative
    // times from the same moment even though pacing moves the clock on. The collectedAt stamps are
    // read separately for each collector.
    const ScanContext context{machine, run.library, started};
    const std::string timedOutCollector = faults.has("collector-timeout")
                                              ? faults.argument("collector-timeout", "event-log")
                                              : std::string();
    const auto& collectors = scanCollectors();
    const std::size_t total = collectors.size();

    Json signals = Json::array();
    Json limitations = Json::array();
    std::size_t completed = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const CollectorDefinition& collector = collectors[i];
        if (faults.has("odd-progress")) writeOddProgress(run.err, i + 1, total);
        // Announced before the collector runs and flushed at once, so a reader sees which one is
        // in progress and not which one has finished.
        run.err << progressPrefix << (i + 1) << "|" << total << "|" << collector.name << "\n";
        run.err.flush();
        // Comes after the progress line, so the reader has already seen the collector at which the
        // run breaks off. With 12 collectors this is index 6, announced as 7 of 12.
        if (faults.has("crash-mid-scan") && i == total / 2) crash(run);
        pace(1);

        const std::string collectedAt = isoUtc(Clock::now());
        std::vector<Reading> readings;
        std::optional<Limitation> limitation;
        if (!machine.reachable) {
            limitation = unreachableLimitation(machine.computerName);
        } else if (collector.name == timedOutCollector) {
            limitation = timeoutLimitation();
        } else {
            readings = collector.collect(context);
            // Counts only collectors that really ran. With 12 collectors and one timeout the
            // payload says 12 expected, 11 completed and one limitation; on an unreachable machine
            // it says 0 completed.
            ++completed;
        }
        if (limitation) {
            limitations.push_back(Json{{"collector", collector.name},
                                       {"category", limitation->category},
                                       {"message", limitation->message},
                                       {"observedAt", collectedAt}});
            // One filler reading per signal keeps the signal list complete, so a failed collector
            // shows up as "unknown" instead of vanishing from the payload.
            for (std::size_t s = 0; s < collector.signals.size(); ++s)
                readings.push_back({"unknown",
                                    "The " + collector.name +
                                        " collector could not complete: " + limitation->message,
                                    Json()});
        }
        // Signals and readings are matched by index, so a collector must return its readings in
        // the order its signals are declared. A missing one makes at() throw and no payload is
        // written.
        for (std::size_t s = 0; s < collector.signals.size(); ++s)
            signals.push_back(makeSignal(collector.signals[s], readings.at(s), collectedAt));
    }

    const Clock::time_point finished = Clock::now();
    Json payload = Json::object();
    payload["scanId"] = scanIdentifier(started);
    payload["computerName"] = machine.computerName;
    payload["startedAt"] = isoUtc(started);
    payload["finishedAt"] = isoUtc(finished);
    payload["durationMs"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(finished - started).count();
    // A local machine is always given as "localhost" here, whereas the computerName above carries
    // the machine's own name. A remote target keeps the name it was asked for.
    payload["target"] = Json{{"type", machine.local ? "local" : "remote"},
                             {"computerName", machine.local ? std::string("localhost")
                                                            : run.invocation.targetComputerName}};
    payload["runtime"] = Json{{"expectedCollectorCount", total},
                              {"completedCollectorCount", completed},
                              {"collectorTimeoutSeconds", collectorTimeoutSeconds},
                              {"limitations", limitations}};
    payload["simulated"] = true;
    payload["simulatedProfile"] = machine.profile;
    payload["signals"] = signals;
    writeDocument(run.out, payload, faults);
    return 0;
}

int runSingleCollector(const ScriptRun& run) {
    const std::string& name = run.invocation.collector;
    const CollectorDefinition* definition = nullptr;
    for (const auto& candidate : onDemandCollectors())
        if (candidate.name == name) definition = &candidate;
    // The name is checked before the machine is opened, so an unknown collector is reported
    // whatever state the target is in.
    if (definition == nullptr)
        throw SimFailure("Unknown Telvora collector '" + name +
                         "'. Expected dism-scan-health or sfc-verify-only.");

    const Machine machine =
        openMachine(run.library, run.stateDirectory, run.invocation.targetComputerName);
    const Faults faults = Faults::active(machine.model);
    if (faults.has("exit-nonzero"))
        throw SimFailure("run-single-collector.ps1 : The collector script failed to load.");
    pace(8);

    const ScanContext context{machine, run.library, Clock::now()};
    Reading reading;
    // The same precedence as in the full scan: unreachable, then timeout, then the real analysis.
    // The first two supply raw data of their own, because this document has no limitations list to
    // explain the missing verdict.
    if (!machine.reachable) {
        reading = {"unknown", "The analysis could not run on " + machine.computerName + ".",
                   unfinishedAnalysisData(name, "executionFailed")};
    } else if (faults.has("collector-timeout") &&
               faults.argument("collector-timeout", name) == name) {
        reading = {"unknown", "The analysis did not finish within the allowed time.",
                   unfinishedAnalysisData(name, "timeout")};
    } else {
        // An on-demand analysis must give at least one reading and declare at least one signal;
        // only the first of each is used.
        reading = definition->collect(context).at(0);
    }
    writeDocument(run.out, makeSignal(definition->signals.at(0), reading, isoUtc(Clock::now())),
                  faults);
    return 0;
}

} // namespace telvora::sim

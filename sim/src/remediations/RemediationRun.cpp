/*
 * Carries out one repair script against a stored machine and writes its result document. The
 * script path picks a table entry, the machine is opened under a lock, and then either the preview
 * is asked or the steps are reported and the change applied and saved. Both ways fill a
 * RepairOutcome, which resultDocument turns into JSON. Conditions that stop the repair from
 * starting are thrown as SimFailure, while a repair that ran badly still returns 0 and tells so in
 * its status.
 */
#include "remediations/RemediationRun.h"

#include "machine/Faults.h"
#include "machine/MachineLock.h"
#include "machine/Pace.h"
#include "machine/SimFailure.h"
#include "machine/StableHash.h"
#include "platform/CurrentProcess.h"
#include "platform/FileReplacement.h"
#include "platform/Utf8Path.h"
#include "remediations/Remediation.h"
#include "scan/DocumentOutput.h"

#include <cstdio>
#include <thread>

namespace telvora::sim {

namespace {

// A real run reports steps 1 and 2 of the five the session shows; the session adds the rest.
constexpr int sessionStepTotal = 5;

// Hashes the repair id, the start time in milliseconds and the process id, so that runs started in
// the same millisecond by different processes hash different input.
std::string executionIdentifier(Clock::time_point started, const std::string& remediation) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(started.time_since_epoch()).count();
    const std::uint64_t hash =
        stableHash(remediation + std::to_string(ms) + ":" + std::to_string(currentProcessId()));
    char text[64];
    // Splits the 64-bit hash into 32, 16 and 16 bits: 0x0123456789ABCDEF gives
    // exec-01234567-89ab-cdef.
    std::snprintf(text, sizeof text, "exec-%08llx-%04llx-%04llx",
                  static_cast<unsigned long long>(hash >> 32),
                  static_cast<unsigned long long>((hash >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(hash & 0xFFFF));
    return text;
}

// The phase name decides the session step: preparing is step 1 and the rest step 2, so a repair
// with several later phases stays on step 2 while its percent rises.
void reportStep(const std::string& progressPath, const RepairStep& step) {
    if (progressPath.empty()) return;
    writeProgressFile(progressPath, Json{{"phase", step.phase},
                                         {"message", step.message},
                                         {"percent", step.percent},
                                         {"stepIndex", step.phase == "preparing" ? 1 : 2},
                                         {"stepTotal", sessionStepTotal}});
}

[[noreturn]] void hang() {
    // Stops responding as a stuck repair tool does; only killing the process ends it.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Builds the result for a fault where the repair has no effect: the preview's measurements serve
// as both before and after, and each check fails.
RepairOutcome unchangedOutcome(const RepairOutcome& preview) {
    RepairOutcome outcome;
    outcome.status = "validation_failed";
    outcome.failedItemCount = 1;
    outcome.summary = "The repair ran, but validation shows the expected state was not reached.";
    for (RepairCheck check : preview.checks) {
        check.after = check.before;
        check.passed = false;
        check.message = "The value did not change.";
        outcome.checks.push_back(std::move(check));
    }
    // validationPassed accepts an empty list, so one failing check is needed to keep the result
    // from reading as passed.
    if (outcome.checks.empty())
        outcome.checks.push_back({"repairApplied", "Repair applied", false, false, false,
                                  "The repair did not take effect."});
    return outcome;
}

Json resultDocument(const RemediationDefinition& definition, const RepairOutcome& outcome,
                    bool dryRun, Clock::time_point started, Clock::time_point finished) {
    Json checks = Json::array();
    for (const auto& check : outcome.checks) {
        Json entry = Json::object();
        entry["id"] = check.id;
        entry["label"] = check.label;
        // A null reading is left out of the document, so a preview's checks carry before without
        // after.
        if (!check.before.is_null()) entry["before"] = check.before;
        if (!check.after.is_null()) entry["after"] = check.after;
        entry["passed"] = check.passed;
        if (!check.message.empty()) entry["message"] = check.message;
        checks.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["schemaVersion"] = "1.0";
    document["remediationId"] = definition.id;
    document["executionId"] = executionIdentifier(started, definition.id);
    document["mode"] = dryRun ? "dry_run" : "execute";
    document["startedAt"] = isoUtc(started);
    document["finishedAt"] = isoUtc(finished);
    document["durationMs"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(finished - started).count();
    document["status"] = outcome.status;
    document["summary"] = outcome.summary;
    document["changedItemCount"] = outcome.changedItemCount;
    document["failedItemCount"] = outcome.failedItemCount;
    document["reclaimedBytes"] = outcome.reclaimedBytes;
    document["validation"] = Json{{"passed", outcome.validationPassed()}, {"checks", checks}};
    document["simulated"] = true;
    return document;
}

} // namespace

void writeProgressFile(const std::string& path, const Json& progress) {
    // Progress is a courtesy to the session: a report that cannot be written is skipped.
    (void)replaceFile(pathFromUtf8(path), progress.dump());
}

int runRemediation(const ScriptRun& run) {
    const RemediationDefinition* definition = nullptr;
    for (const auto& candidate : remediationTable())
        if (candidate.script == run.invocation.relativeScript) definition = &candidate;
    if (definition == nullptr)
        throw SimFailure("The remediation script " + run.invocation.relativeScript +
                         " is not known.");

    bool local = false;
    const std::string profile =
        profileForTarget(run.library, run.invocation.targetComputerName, local);
    // Held from reading the state to saving it: concurrent repairs queue up, none is lost.
    MachineLock lock(run.stateDirectory, profile);
    Machine machine =
        openMachine(run.library, run.stateDirectory, run.invocation.targetComputerName);
    // Looked at before the mode is, so this fault and an unreachable machine also stop a dry run,
    // and no step has been reported or change made by then.
    const Faults faults = Faults::active(machine.model);
    if (faults.has("exit-nonzero"))
        throw SimFailure("Access is denied. Run the remediation from an elevated session.");
    if (!machine.reachable)
        throw SimFailure("The remote computer " + machine.computerName + " could not be reached.");

    const Clock::time_point started = Clock::now();
    const bool dryRun = run.invocation.dryRun;
    RepairOutcome outcome;
    if (dryRun) {
        pace(2);
        outcome = definition->preview(machine, run.library);
    } else {
        const std::string progressPath = environmentValue("TELVORA_REMEDIATION_PROGRESS_FILE");
        for (std::size_t i = 0; i < definition->steps.size(); ++i) {
            reportStep(progressPath, definition->steps[i]);
            // Hangs after the second step was reported and before anything is applied, so the
            // saved state stays as it was; a table entry needs two steps or more for this fault to
            // act.
            if (i == 1 && faults.has("repair-hangs")) hang();
            pace(4);
        }
        // Asks the preview rather than apply, so the model is not changed and nothing is saved.
        if (faults.has("validation-fails")) {
            outcome = unchangedOutcome(definition->preview(machine, run.library));
        } else {
            // Saved whatever the checks say: a Windows Update reset that leaves a disabled service
            // behind keeps its cleared cache.
            outcome = definition->apply(machine, run.library);
            saveMachineState(machine, run.stateDirectory);
        }
        // A change whose checks show the expected state was not reached is no success.
        if (outcome.status == "succeeded" && !outcome.validationPassed())
            outcome.status = "validation_failed";
    }
    writeDocument(run.out, resultDocument(*definition, outcome, dryRun, started, Clock::now()),
                  faults);
    return 0;
}

} // namespace telvora::sim

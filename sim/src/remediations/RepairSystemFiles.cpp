/*
 * Simulates an SFC scan on the machine's model: finds out whether system files are damaged and, in
 * a real run, mends them if the component store is healthy. integrityText and repairFailuresLogged
 * supply the readings, the first from the sfc state and the second from the servicing log. The
 * real run keeps its old readings, then takes one of three branches, of which just the successful
 * repair writes new values. A damaged store makes the repair fail, so applyRestoreComponentStore
 * has to succeed first.
 */
#include "remediations/Remediation.h"
#include "remediations/ServicingLog.h"

namespace telvora::sim {

namespace {

// The two texts are shown in the checks and also compared by the callers, so new wording must be
// changed there too. An absent or unknown state reads as Healthy.
std::string integrityText(const Json& model) {
    return model.value("sfc", Json::object()).value("state", "healthy") == "integrityViolations"
               ? "Integrity violations"
               : "Healthy";
}

bool repairFailuresLogged(const Json& model) {
    // Static, so the pattern is compiled once.
    static const std::regex cannotRepair("Cannot repair", std::regex::icase);
    return servicingLogReportsRecently(model, cannotRepair);
}

} // namespace

RepairOutcome previewRepairSystemFiles(const Machine& machine, const ProfileLibrary&) {
    RepairOutcome outcome;
    outcome.status = "preview_ready";
    const bool violated = integrityText(machine.model) != "Healthy";
    outcome.summary = violated
                          ? "SFC /scannow will repair the protected system files that failed "
                            "verification, using the component store as its source."
                          : "SFC /scannow will verify protected system files; none is known to be "
                            "damaged.";
    outcome.checks = {
        {"sfcIntegrity", "Protected system files", integrityText(machine.model), Json(), true, ""},
        {"cbsRepairFailures", "CBS repair failures logged", repairFailuresLogged(machine.model),
         Json(), true, ""}};
    return outcome;
}

RepairOutcome applyRepairSystemFiles(Machine& machine, const ProfileLibrary&) {
    const std::string integrityBefore = integrityText(machine.model);
    const bool failuresBefore = repairFailuresLogged(machine.model);
    Json& sfc = machine.model["sfc"];
    // Counted before the repair empties the list: three files give a changed count of 3 with a
    // healthy store, or a failed count of 3 with a damaged one.
    const long long damaged =
        static_cast<long long>(sfc.value("affectedFiles", Json::array()).size());
    const bool storeHealthy =
        machine.model.value("componentStore", Json::object()).value("state", "healthy") ==
        "healthy";

    RepairOutcome outcome;
    if (integrityBefore == "Healthy") {
        outcome.summary = "Windows Resource Protection did not find any integrity violations.";
    } else if (storeHealthy) {
        sfc["state"] = "healthy";
        sfc["affectedFiles"] = Json::array();
        machine.model["cbs"]["systemFileRepairFailure"] = false;
        outcome.changedItemCount = damaged;
        outcome.summary = "Windows Resource Protection found corrupt files and successfully "
                          "repaired them.";
    } else {
        // SFC takes its good copies from the component store; a damaged store cannot supply them.
        outcome.failedItemCount = damaged;
        outcome.status = "validation_failed";
        outcome.summary = "Windows Resource Protection found corrupt files but was unable to fix "
                          "them because the component store is damaged. Repair the component "
                          "store first.";
    }
    const std::string integrityAfter = integrityText(machine.model);
    // A repair that left nothing behind logged no failure; one that could not fix every file
    // logged what it could not repair.
    const bool failuresAfter = integrityAfter != "Healthy" && (damaged > 0 || failuresBefore);
    // With three files unrepaired both checks fail; with an unrepaired violation, no listed files
    // and no failure logged before, just the first does.
    outcome.checks = {{"sfcIntegrity", "Protected system files", integrityBefore, integrityAfter,
                       integrityAfter == "Healthy", "SFC VerifyOnly after the repair."},
                      {"cbsRepairFailures", "CBS repair failures logged", failuresBefore,
                       failuresAfter, !failuresAfter, "CBS.log checked after the repair."}};
    return outcome;
}

} // namespace telvora::sim

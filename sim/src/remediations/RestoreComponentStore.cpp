/*
 * Simulates DISM RestoreHealth on the machine's model, with the store's state deciding the course:
 * nonRepairable fails, repairable is mended, and other states are left as they are. State and log
 * are read before the branch and again after it, so the checks show what the model says rather
 * than what the branch intended. Only the repairable branch writes to the model, and it renews the
 * servicing log figures too, since the second check is read from the log.
 */
#include "remediations/Remediation.h"
#include "remediations/ServicingLog.h"

namespace telvora::sim {

namespace {

// A model without a component store entry counts as healthy.
std::string storeState(const Json& model) {
    return model.value("componentStore", Json::object()).value("state", "healthy");
}

bool corruptionLogged(const Json& model) {
    // One match among the three alternatives is enough, in upper or lower case.
    static const std::regex corruption("corrupt|0x80073712|STATUS_SXS_COMPONENT_STORE_CORRUPT",
                                       std::regex::icase);
    return servicingLogReportsRecently(model, corruption);
}

} // namespace

RepairOutcome previewRestoreComponentStore(const Machine& machine, const ProfileLibrary&) {
    RepairOutcome outcome;
    outcome.status = "preview_ready";
    const std::string state = storeState(machine.model);
    outcome.summary = state == "healthy"
                          ? "DISM RestoreHealth will verify the component store; no corruption is "
                            "currently reported."
                          : "DISM RestoreHealth will repair the component store using Windows "
                            "Update as the repair source.";
    outcome.checks = {{"componentStoreState", "Component store state", state, Json(), true, ""},
                      {"cbsCorruptionIndicators", "CBS corruption indicators",
                       corruptionLogged(machine.model), Json(), true, ""}};
    return outcome;
}

RepairOutcome applyRestoreComponentStore(Machine& machine, const ProfileLibrary&) {
    const std::string before = storeState(machine.model);
    const bool corruptionBefore = corruptionLogged(machine.model);
    RepairOutcome outcome;
    if (before == "nonRepairable") {
        // Stays failed in the result document, as runRemediation turns only succeeded into
        // validation_failed.
        outcome.status = "failed";
        outcome.failedItemCount = 1;
        outcome.summary = "DISM RestoreHealth failed: the source files could not be found "
                          "(0x800F081F).";
    } else if (before == "repairable") {
        // The log figures are replaced as a whole, except that systemFileRepairFailure is carried
        // over: it concerns damaged system files, which mending the store does not repair, and
        // applyRepairSystemFiles clears it once it has repaired them.
        Json& store = machine.model["componentStore"];
        store["state"] = "healthy";
        store["errorCodes"] = Json::array();
        store["lastRepairAt"] = isoUtc(Clock::now());
        // The servicing log now ends with the successful repair: nothing recent is actionable.
        machine.model["cbs"] = Json{
            {"state", "healthy"},
            {"relevantLineCount", 0},
            {"latestRelevantAt", Json()},
            {"corruptionIndicators", false},
            {"repairSourceMissing", false},
            {"systemFileRepairFailure",
             machine.model.value("cbs", Json::object()).value("systemFileRepairFailure", false)},
            {"recurringErrors", false}};
        outcome.changedItemCount = 1;
        outcome.summary = "The restore operation completed successfully. The component store "
                          "corruption was repaired.";
    } else {
        outcome.summary = "No component store corruption was detected; nothing needed repair.";
    }
    // After nonRepairable this is still the old state, so the first check fails; after repairable
    // it is healthy.
    const std::string after = storeState(machine.model);
    const bool corruptionAfter = corruptionLogged(machine.model);
    outcome.checks = {{"componentStoreState", "Component store state", before, after,
                       after == "healthy", "DISM CheckHealth after the repair."},
                      {"cbsCorruptionIndicators", "CBS corruption indicators", corruptionBefore,
                       corruptionAfter, !corruptionAfter, "CBS.log checked after the repair."}};
    return outcome;
}

} // namespace telvora::sim

/*
 * Finds services from a fixed allow list whose startup type is "Disabled" and either describes or
 * performs their return to the default startup type. Preview and apply pick their targets through
 * the same helper, so for the same model they name the same services. Preview leaves the machine
 * untouched, while apply writes entries into the model's service overrides, rebuilds the service
 * table and judges success from that rebuilt table. Apply changes the model it is given and saves
 * nothing itself.
 */
#include "machine/AsciiText.h"
#include "machine/ServiceTable.h"
#include "remediations/Remediation.h"

namespace telvora::sim {

namespace {

// The only services this repair may touch; Defender and everything else stay as they are.
const char* const allowList[] = {"wuauserv", "BITS", "CryptSvc", "Dnscache", "Dhcp", "EventLog"};

std::vector<Json> disabledAllowed(const std::vector<Json>& services) {
    std::vector<Json> found;
    // Walking the allow list rather than the service table keeps services outside the list out of
    // the result and fixes the order of the checks. A listed service that is missing from the
    // table is skipped.
    for (const char* name : allowList) {
        const Json service = findService(services, name);
        if (!service.is_null() && service.value("startMode", "") == "Disabled")
            found.push_back(service);
    }
    return found;
}

} // namespace

RepairOutcome previewRestoreCriticalServices(const Machine& machine,
                                             const ProfileLibrary& library) {
    const auto services = machineServices(library, machine.model);
    const auto disabled = disabledAllowed(services);
    RepairOutcome outcome;
    outcome.status = "preview_ready";
    outcome.summary = disabled.empty() ? "All approved services already use their default startup "
                                         "settings."
                                       : std::to_string(disabled.size()) +
                                             " approved service(s) will get their default startup "
                                             "type back.";
    // A preview has no later value to show, so the after field stays null and the check counts as
    // passed.
    for (const auto& service : disabled)
        outcome.checks.push_back({"service." + service["name"].get<std::string>() + ".startMode",
                                  service["displayName"].get<std::string>() + " startup type",
                                  service["startMode"], Json(), true, ""});
    return outcome;
}

RepairOutcome applyRestoreCriticalServices(Machine& machine, const ProfileLibrary& library) {
    // Must be taken before any override is written: it is both the work list and the source of the
    // "before" values in the checks.
    const auto before = disabledAllowed(machineServices(library, machine.model));
    Json& overrides = machine.model["services"]["overrides"];
    for (const auto& service : before) {
        const std::string name = service["name"].get<std::string>();
        const std::string mode = service["defaultStartMode"].get<std::string>();
        // Only services meant to run all the time are started; the others start on demand.
        Json change = Json{{"startMode", mode}, {"state", mode == "Auto" ? "Running" : "Stopped"}};
        // JSON keys are case-sensitive, so an existing override "bits" would otherwise stay beside
        // a new "BITS". The old entry is merged before it is erased, and the loop must stop there
        // because erasing invalidates the iterator.
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            if (lowerAscii(it.key()) == lowerAscii(name)) {
                change = mergeProfile(it.value(), change);
                overrides.erase(it);
                break;
            }
        overrides[name] = change;
    }
    // The table is built again from the changed model, so the checks report the resulting state
    // and not the values just written.
    const auto after = machineServices(library, machine.model);

    RepairOutcome outcome;
    outcome.changedItemCount = static_cast<long long>(before.size());
    outcome.summary = before.empty() ? "All approved services already used their default startup "
                                       "settings; nothing was changed."
                                     : "Restored the default startup type of " +
                                           std::to_string(before.size()) + " approved service(s).";
    for (const auto& service : before) {
        const std::string name = service["name"].get<std::string>();
        const Json now = findService(after, name);
        const std::string display = service["displayName"].get<std::string>();
        outcome.checks.push_back({"service." + name + ".startMode", display + " startup type",
                                  service["startMode"], now["startMode"],
                                  now.value("startMode", "") != "Disabled", ""});
        // The state check can fail only for an "Auto" service. One whose default is "Manual" is
        // set to "Stopped" above and still passes.
        const bool shouldRun = now.value("startMode", "") == "Auto";
        outcome.checks.push_back({"service." + name + ".state", display + " state",
                                  service["state"], now["state"],
                                  !shouldRun || now.value("state", "") == "Running", ""});
    }
    return outcome;
}

} // namespace telvora::sim

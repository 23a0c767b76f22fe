/*
 * Produces the readings of the servicing checks: the component store's state, DISM CheckHealth and
 * ScanHealth, and SFC in verify mode. The first three read the same componentStore section, so
 * they agree on its state and differ in duration, extra fields and wording. The two DISM
 * collectors share a pair of helpers, one building the data and the other choosing status and text
 * from it. SFC has a section of its own.
 */
#include "collectors/Collectors.h"

namespace telvora::sim {

namespace {

std::string imageHealthText(const std::string& state) {
    if (state == "repairable") return "Repairable";
    if (state == "nonRepairable") return "NonRepairable";
    return "Healthy";
}

// DISM's structured outcome; the same component store answers CheckHealth and ScanHealth.
Json dismOutcome(const Json& store, const char* durationField) {
    const std::string state = store.value("state", "healthy");
    Json data = Json::object();
    data["state"] = state;
    data["healthy"] = state == "healthy";
    data["timedOut"] = false;
    data["repairable"] = state == "repairable";
    data["nonRepairable"] = state == "nonRepairable";
    data["exitCode"] = 0;
    data["imageHealthState"] = imageHealthText(state);
    data["durationMs"] = store.value(durationField, 0);
    return data;
}

// Reads the state back from the data, which must therefore come from dismOutcome. Both kinds of
// corruption are critical; the text tells them apart.
Reading dismReading(const Json& data, const std::string& analysis) {
    const std::string state = data["state"].get<std::string>();
    if (state == "nonRepairable")
        return {"critical",
                analysis + " reports component store corruption that cannot be repaired.", data};
    if (state == "repairable")
        return {"critical", analysis + " reports repairable component store corruption.", data};
    return {"ok", analysis + " found no component store corruption.", data};
}

} // namespace

std::vector<Reading> collectComponentStore(const ScanContext& context) {
    const Json store = context.section("componentStore");
    const std::string state = store.value("state", "healthy");
    Json data = Json::object();
    data["state"] = state;
    data["imageHealthState"] = imageHealthText(state);
    data["command"] = "CheckHealth";
    data["durationMs"] = store.value("checkDurationMs", 0);
    data["lastRepairAt"] = store.value("lastRepairAt", Json());
    // The key is left out altogether when no repair is recorded, instead of being reported as
    // null.
    if (data["lastRepairAt"].is_null()) data.erase("lastRepairAt");
    return {{state == "healthy" ? "ok" : "critical",
             state == "healthy" ? "The component store is healthy."
                                : "The component store is flagged as corrupted.",
             data}};
}

std::vector<Reading> collectDismCheckHealth(const ScanContext& context) {
    const Json store = context.section("componentStore");
    Json data = dismOutcome(store, "checkDurationMs");
    // Added here and not in dismOutcome, so the ScanHealth data carries no error codes.
    data["errorCodes"] = store.value("errorCodes", Json::array());
    return {dismReading(data, "DISM CheckHealth")};
}

std::vector<Reading> collectDismScanHealth(const ScanContext& context) {
    return {dismReading(dismOutcome(context.section("componentStore"), "scanDurationMs"),
                        "DISM ScanHealth")};
}

std::vector<Reading> collectSfcVerifyOnly(const ScanContext& context) {
    const Json sfc = context.section("sfc");
    const std::string state = sfc.value("state", "healthy");
    Json data = Json::object();
    data["state"] = state;
    data["healthy"] = state == "healthy";
    data["timedOut"] = false;
    data["integrityViolations"] = state == "integrityViolations";
    // Unlike the DISM outcome, the exit code here follows the state: 0 when healthy and 1
    // otherwise.
    data["exitCode"] = state == "healthy" ? 0 : 1;
    data["durationMs"] = sfc.value("durationMs", 0);
    if (state == "integrityViolations") {
        // The file list is present only when violations were found.
        data["affectedFiles"] = sfc.value("affectedFiles", Json::array());
        return {{"critical", "Windows Resource Protection found integrity violations.", data}};
    }
    return {{"ok", "Windows Resource Protection did not find any integrity violations.", data}};
}

} // namespace telvora::sim

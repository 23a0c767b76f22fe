/*
 * Passes the setup log section through as the reading's data and warns for every state but the two
 * harmless ones.
 */
#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectPantherUpgrade(const ScanContext& context) {
    Json data = context.section("panther");
    const std::string state = data.value("state", "noRecentUpgradeEvidence");
    // Written back so that the default also appears in the data.
    data["state"] = state;
    if (state == "healthy" || state == "noRecentUpgradeEvidence")
        return {{"ok", "The Windows Setup logs show no recent upgrade failure.", data}};
    return {{"warning", "The Windows Setup logs show a failed upgrade attempt.", data}};
}

} // namespace telvora::sim

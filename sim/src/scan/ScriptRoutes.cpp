/*
 * Maps a script's path below the scripts folder to the function that simulates it. The table
 * combines fixed entries with ones derived from the collector and remediation lists, so an
 * addition to either list is routed without a change here.
 */
#include "scan/ScriptRoutes.h"

#include "collectors/Collectors.h"
#include "inventories/Inventories.h"
#include "remediations/Remediation.h"
#include "remediations/RemediationRun.h"
#include "scan/CollectorScripts.h"
#include "scan/ScanRunner.h"

#include <map>

namespace telvora::sim {

ScriptHandler handlerForScript(const std::string& relativeScript) {
    // Built once, on the first call, and only read afterwards. Lookups need the exact path,
    // including case and forward slashes.
    static const std::map<std::string, ScriptHandler> routes = [] {
        std::map<std::string, ScriptHandler> table = {
            {"runners/run-scan.ps1", runScan},
            {"runners/run-single-collector.ps1", runSingleCollector},
            {"collectors/applications.ps1", runApplicationsInventory},
            {"collectors/services-inventory.ps1", runServicesInventory},
            {"collectors/drivers-inventory.ps1", runDriversInventory},
        };
        // All scan collectors share one handler, which works out from the path which of them was
        // meant.
        for (const auto& collector : scanCollectors())
            table["collectors/" + collector.name + ".ps1"] = runCollectorScript;
        for (const auto& remediation : remediationTable())
            table[remediation.script] = runRemediation;
        return table;
    }();
    const auto found = routes.find(relativeScript);
    return found == routes.end() ? nullptr : found->second;
}

} // namespace telvora::sim

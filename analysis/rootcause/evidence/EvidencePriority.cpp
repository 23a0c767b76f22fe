/*
 * Ranks a diagnosis by the source of its evidence, from its id first and its tags second, so that
 * the strongest source can represent a merged group.
 */
#include "rootcause/evidence/EvidencePriority.h"

#include <algorithm>
#include <string_view>

namespace telvora::rootcause {

int evidencePriority(const model::Diagnosis& diagnosis) {
    const std::string_view id = diagnosis.id;
    if (id == "diagnosis.componentStore.dismScanNonRepairable" ||
        id == "diagnosis.componentStore.dismScanRepairable")
        return 600;
    if (id == "diagnosis.componentStore.dismNonRepairable" ||
        id == "diagnosis.componentStore.dismRepairable")
        return 500;
    if (id == "diagnosis.componentStore.nonRepairableCorruption" ||
        id == "diagnosis.componentStore.repairableCorruption")
        return 400;
    // Tested after the ids, so a "cbs" tag never lowers a better source: a DISM scan finding that
    // also has the tag keeps 600.
    const bool cbsTagged =
        diagnosis.tags &&
        std::find(diagnosis.tags->begin(), diagnosis.tags->end(), "cbs") != diagnosis.tags->end();
    if (cbsTagged || id == "diagnosis.servicing.cbsRecentFailures") return 300;
    return 100;
}

} // namespace telvora::rootcause

/*
 * Gathers the Windows root cause rules into one list by calling a factory for each. The factories
 * are declared here rather than in a header, so a signature must be kept in step with its
 * definition by hand.
 */
#include "rootcause/WindowsRootCauseRules.h"

namespace telvora::rootcause {

// One factory per rule, each in its own file under rules/.
RootCauseRule componentStoreBlocksUpdateRule();
RootCauseRule storeCorruptionManifestsAsServicingRule();
RootCauseRule dismCorruptionCausesUpdateRule();
RootCauseRule disabledDependencyBlocksUpdateRule();
RootCauseRule lowStorageBlocksUpdateRule();
RootCauseRule cbsFailureContributesToUpdateRule();
RootCauseRule systemFileCorruptionContributesRule();
RootCauseRule pendingRebootContributesRule();
RootCauseRule largeCacheContributesRule();
RootCauseRule storeCorruptionCausesUpgradeFailureRule();

// Module order; the engine evaluates them by priority.
std::vector<RootCauseRule> windowsRootCauseRules() {
    // A new rule needs both a declaration above and an entry here; with the declaration alone it
    // never reaches the list.
    return {
        componentStoreBlocksUpdateRule(),      storeCorruptionManifestsAsServicingRule(),
        dismCorruptionCausesUpdateRule(),      disabledDependencyBlocksUpdateRule(),
        lowStorageBlocksUpdateRule(),          cbsFailureContributesToUpdateRule(),
        systemFileCorruptionContributesRule(), pendingRebootContributesRule(),
        largeCacheContributesRule(),           storeCorruptionCausesUpgradeFailureRule(),
    };
}

} // namespace telvora::rootcause

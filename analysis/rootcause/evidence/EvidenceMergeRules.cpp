#include "rootcause/evidence/EvidenceMergeRules.h"

namespace telvora::rootcause {

// One factory per rule, each in its own file under evidence/.
EvidenceMergeRule componentStoreCorruptionMergeRule();

std::vector<EvidenceMergeRule> evidenceMergeRules() {
    return {
        componentStoreCorruptionMergeRule(),
    };
}

} // namespace telvora::rootcause

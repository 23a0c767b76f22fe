/*
 * Links a nearly full system drive to a Windows Update failure of the storage kind, with the
 * relationship blocks. The target must carry the storage failure tag and also pass the general
 * failure test, so a space shortage isn't tied to failures without that tag. The factory lists
 * just the storage tag for the target and leaves the general failure tags to match.
 */
#include "rootcause/RootCauseRule.h"
#include "rootcause/rules/RuleConditions.h"
#include "rootcause/rules/RuleMatch.h"

#include <algorithm>

namespace telvora::rootcause {

namespace {

using namespace rules;

std::optional<RelationshipMatch> match(const model::Diagnosis& s, const model::Diagnosis& t,
                                       const RootCauseRuleContext&) {
    if (!hasTag(s, "low-system-drive-space") || !hasTag(t, "windows-update-storage-failure") ||
        !isUpdateFailureTarget(t))
        return std::nullopt;
    // Severity comes from the source and confidence from the target: high with 90 gives 98, high
    // with 89 gives 94. The source's own confidence isn't used.
    const bool strong = s.severity == "high" && t.confidence >= 90;
    return ruleMatch("blocks", strong ? 98 : 94,
                     "Windows Update is repeatedly reporting a storage-related installation "
                     "failure while the system drive has insufficient free space.",
                     s, t);
}

} // namespace

RootCauseRule lowStorageBlocksUpdateRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.low-storage-blocks-update";
    rule.name = "Low system-drive space blocks Windows Update";
    rule.description = "Links low system-drive free space to repeated Windows Update failures when "
                       "the dominant error family is storage-related.";
    rule.priority = 235;
    rule.sourceTags = {{"low-system-drive-space"}};
    rule.targetTags = {{"windows-update-storage-failure"}};
    rule.sourceCategories = {{"storage"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

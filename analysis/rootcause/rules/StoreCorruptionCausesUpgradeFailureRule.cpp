/*
 * Links component store corruption to a Windows upgrade that failed in servicing, with the
 * relationship causes. The match rests on one tag at each end, and the two confidences then choose
 * between two scores. The category lists in the factory add limits that match doesn't check
 * itself.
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
    if (!hasTag(s, "component-store-corruption") || !hasTag(t, "upgrade-servicing-failure"))
        return std::nullopt;
    // The source has the stricter bound: 95 and 90 give 97, while 94 and 99 give 92.
    const bool strong = s.confidence >= 95 && t.confidence >= 90;
    return ruleMatch("causes", strong ? 97 : 92,
                     "Confirmed Windows Component Store corruption can cause Windows Setup to fail "
                     "while servicing or applying operating-system components.",
                     s, t);
}

} // namespace

RootCauseRule storeCorruptionCausesUpgradeFailureRule() {
    RootCauseRule rule;
    rule.id = "root-cause.upgrade.component-store-causes-servicing-failure";
    rule.name = "Component Store corruption causes Windows upgrade servicing failure";
    rule.description = "Links confirmed Component Store corruption to Panther servicing failures "
                       "during Windows upgrade.";
    rule.priority = 245;
    rule.sourceTags = {{"component-store-corruption"}};
    rule.targetTags = {{"upgrade-servicing-failure"}};
    rule.sourceCategories = {{"windowsUpdate"}};
    rule.targetCategories = {{"upgrade"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

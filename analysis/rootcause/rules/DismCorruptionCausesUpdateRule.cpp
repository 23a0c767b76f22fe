/*
 * Links component store corruption reported by DISM to a Windows Update failure as its direct
 * cause. The match demands the dism tag as well as the corruption tag on the source, so corruption
 * without the dism tag yields nothing here. The factory carries the identity, priority and filter
 * lists, and hands over match to test a concrete pair.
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
    if (!hasTag(s, "dism") || !hasTag(s, "component-store-corruption") || !isUpdateFailureTarget(t))
        return std::nullopt;
    // The score is a constant 98: once the tags and the target category fit, severity and
    // confidence make no difference.
    return ruleMatch("causes", 98,
                     "DISM has confirmed Component Store corruption, which directly explains "
                     "repeated Windows Update installation or servicing failures.",
                     s, t);
}

} // namespace

RootCauseRule dismCorruptionCausesUpdateRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.dism-corruption-causes-update";
    rule.name = "DISM-confirmed corruption causes Windows Update failures";
    rule.description =
        "Links DISM-confirmed Component Store corruption to repeated Windows Update failures.";
    rule.priority = 250;
    rule.sourceTags = {{"dism", "component-store-corruption"}};
    rule.targetTags = {
        {"windows-update-failure", "windows-update-repeated-failure", "windows-update-critical"}};
    rule.sourceCategories = {{"windowsUpdate"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

/*
 * Links an oversized Windows Update cache to an update failure as a contributing factor, not a
 * cause. The match accepts either cache tag on the source, then checks its severity and the
 * target, and gives the pair one of two scores. The factory sets the priority and the tag and
 * category lists that go with it.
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
    // One of the two tags is enough, but a source whose severity is outside these three, such as
    // critical, gives no match.
    if (!hasAnyTag(s, {"software-distribution", "update-cache"}) ||
        !hasSeverity(s, {"low", "medium", "high"}) || !isUpdateFailureTarget(t))
        return std::nullopt;
    // Only medium severity can reach 82: medium with confidences 90 and 85 does, while 84 on
    // either side, or severity low or high, leaves 76.
    const bool strong = s.severity == "medium" && std::min(s.confidence, t.confidence) >= 85;
    return ruleMatch("contributes_to", strong ? 82 : 76,
                     "Un cache SoftwareDistribution anormalement volumineux, associé à des échecs "
                     "répétés, peut indiquer des téléchargements incomplets ou des tentatives "
                     "d’installation accumulées.",
                     s, t);
}

} // namespace

RootCauseRule largeCacheContributesRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.large-cache-contributes-to-failures";
    rule.name = "Large Windows Update cache contributes to update failures";
    rule.description = "Links an unusually large SoftwareDistribution cache to repeated update "
                       "failures as a contributing factor.";
    rule.priority = 150;
    rule.sourceTags = {{"software-distribution", "update-cache"}};
    rule.targetTags = {
        {"windows-update-failure", "windows-update-repeated-failure", "windows-update-critical"}};
    rule.sourceCategories = {{"windowsUpdate"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

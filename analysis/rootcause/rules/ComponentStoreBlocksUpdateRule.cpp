/*
 * Links a corrupted component store, as source, to a failing or serious Windows Update diagnosis,
 * as target, with the relationship blocks. The factory bundles the id, priority and tag lists with
 * the file-local match, which tests both ends itself and scores the pair from their tags and
 * confidences.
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
    if (!isStoreCorruptionSource(s) || !isBroadUpdateTarget(t)) return std::nullopt;
    // Bonuses add up on a base of 82. With the corruption tag on the source, both tags on the
    // target and confidences of 90 and 85, the sum is 82 + 5 + 4 + 4 + 3 = 98.
    double confidence = 82;
    if (hasTag(s, "component-store-corruption")) confidence += 5;
    if (hasTag(t, "windows-update-repeated-failure")) confidence += 4;
    if (hasTag(t, "windows-update-critical")) confidence += 4;
    if (s.confidence >= 90 && t.confidence >= 85) confidence += 3;
    return ruleMatch("blocks", confidence,
                     "La corruption du magasin de composants Windows peut empêcher Windows Update "
                     "d’installer ou de réparer correctement les composants système.",
                     s, t);
}

} // namespace

RootCauseRule componentStoreBlocksUpdateRule() {
    RootCauseRule rule;
    rule.id = "root-cause.component-store.blocks-windows-update";
    rule.name = "Component Store corruption blocks Windows Update";
    rule.description =
        "Connects confirmed Windows component store corruption to Windows Update failures.";
    rule.priority = 200;
    rule.sourceTags = {{"component-store", "component-store-corruption"}};
    rule.targetTags = {{"windows-update", "windows-update-failure",
                        "windows-update-repeated-failure", "windows-update-critical"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

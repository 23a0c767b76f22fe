/*
 * Links a corrupted component store to servicing errors as the symptom it shows up as. The match
 * relies on the shared source and servicing conditions, then adds bonuses to a base score; the
 * factory's tag lists name the same tags those conditions look for.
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
    if (!isStoreCorruptionSource(s) || !isServicingTarget(t)) return std::nullopt;
    double confidence = 84;
    // One bonus covers both tags, so a target with cbs and dism gains 5, not 10. With a source at
    // 90 the top score is 84 + 5 + 3 = 92.
    if (hasAnyTag(t, {"cbs", "dism"})) confidence += 5;
    if (s.confidence >= 90) confidence += 3;
    return ruleMatch("manifests_as", confidence,
                     "La corruption du magasin de composants se manifeste par des erreurs de "
                     "servicing détectées par DISM, CBS ou SFC.",
                     s, t);
}

} // namespace

RootCauseRule storeCorruptionManifestsAsServicingRule() {
    RootCauseRule rule;
    rule.id = "root-cause.component-store.manifests-as-servicing-failure";
    rule.name = "Component Store corruption manifests as servicing failures";
    rule.description =
        "Connects component store corruption to servicing, CBS, DISM or SFC failures.";
    rule.priority = 190;
    rule.sourceTags = {{"component-store", "component-store-corruption"}};
    rule.targetTags = {{"servicing", "servicing-failure", "cbs", "dism", "sfc"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

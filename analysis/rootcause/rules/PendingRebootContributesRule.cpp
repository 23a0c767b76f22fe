/*
 * Links a pending restart to a Windows Update failure as a contributing factor. The match needs
 * the restart tag on the source and a target that passes the shared failure test, then picks one
 * of three scores from the weaker confidence and the target's severity. The factory wraps it with
 * the filter lists.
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
    if (!hasTag(s, "pending-reboot") || !isUpdateFailureTarget(t)) return std::nullopt;
    const double lower = std::min(s.confidence, t.confidence);
    double confidence = 82;
    // The first test also needs high severity, so strong pairs can fall through it. Confidences 95
    // and 92 give 92 on a high target but 88 on a medium one; a lower value of 84 keeps 82.
    if (lower >= 90 && t.severity == "high")
        confidence = 92;
    else if (lower >= 85)
        confidence = 88;
    return ruleMatch("contributes_to", confidence,
                     "Un redémarrage en attente peut maintenir des opérations de servicing "
                     "incomplètes et contribuer aux échecs répétés de Windows Update.",
                     s, t);
}

} // namespace

RootCauseRule pendingRebootContributesRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.pending-reboot-contributes-to-failures";
    rule.name = "Pending restart contributes to Windows Update failures";
    rule.description =
        "Links an unresolved restart requirement to repeated Windows Update failures.";
    rule.priority = 180;
    rule.sourceTags = {{"pending-reboot"}};
    rule.targetTags = {
        {"windows-update-failure", "windows-update-repeated-failure", "windows-update-critical"}};
    rule.sourceCategories = {{"windowsUpdate"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

/*
 * Defines the rule that links recent CBS servicing failures, as the source, to Windows Update
 * failures, as the target. The factory sets the category and tag filters that narrow down the
 * pairs, and `match` makes the exact decision and picks the kind and strength of the relationship.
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
    // Stricter than the source filter, which accepts either of the two tags; both are required
    // here.
    if (!hasTag(s, "cbs-recent-failure") || !hasTag(s, "servicing-failure") ||
        !isUpdateFailureTarget(t))
        return std::nullopt;
    // Must come before the general result: with corruption evidence the source is named as a cause
    // at 94, and without it as a contributor at 86.
    if (hasTag(s, "component-store-corruption"))
        return ruleMatch("causes", 94,
                         "CBS.log contains strong Component Store corruption evidence that can "
                         "directly explain repeated Windows Update installation failures.",
                         s, t);
    return ruleMatch("contributes_to", 86,
                     "CBS.log contains recent servicing failures that may contribute to repeated "
                     "Windows Update installation failures.",
                     s, t);
}

} // namespace

RootCauseRule cbsFailureContributesToUpdateRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.cbs-servicing-failure-contributes-to-update";
    rule.name = "CBS servicing failures contribute to Windows Update failures";
    rule.description =
        "Links recent CBS servicing failure evidence to repeated Windows Update failures.";
    rule.priority = 205;
    rule.sourceTags = {{"cbs-recent-failure", "servicing-failure"}};
    rule.targetTags = {
        {"windows-update-failure", "windows-update-repeated-failure", "windows-update-critical"}};
    // Both ends use the same category, so it is the tags that tell a servicing failure from an
    // update failure.
    rule.sourceCategories = {{"windowsUpdate"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

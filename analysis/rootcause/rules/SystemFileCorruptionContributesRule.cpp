/*
 * Links damaged system files found by SFC to a Windows Update failure of the servicing kind, as a
 * contributing factor. The match needs both tags on the source, and on the target the servicing
 * tag as well as the general failure test. The factory lists the servicing tag for the target,
 * while a general failure tag is asked for by match alone.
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
    if (!hasTag(s, "sfc") || !hasTag(s, "system-file-corruption") ||
        !hasTag(t, "windows-update-servicing-failure") || !isUpdateFailureTarget(t))
        return std::nullopt;
    // Both bounds must hold: 95 and 90 give 92, while 95 and 89 give 86.
    const bool strong = s.confidence >= 95 && t.confidence >= 90;
    return ruleMatch("contributes_to", strong ? 92 : 86,
                     "SFC has confirmed protected system file integrity violations, which can "
                     "contribute to servicing-class Windows Update installation failures.",
                     s, t);
}

} // namespace

RootCauseRule systemFileCorruptionContributesRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.system-file-corruption-contributes-to-servicing";
    rule.name = "System file corruption contributes to Windows Update servicing failures";
    rule.description = "Links SFC-confirmed protected system file integrity violations to "
                       "servicing-class Windows Update failures.";
    rule.priority = 195;
    rule.sourceTags = {{"sfc", "system-file-corruption"}};
    rule.targetTags = {{"windows-update-servicing-failure"}};
    rule.sourceCategories = {{"system"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

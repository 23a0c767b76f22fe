/*
 * Links a disabled service that Windows Update depends on to an update failure, with the
 * relationship blocks. The match needs both source tags and a target that passes the shared
 * failure test; otherwise it returns no relationship. The factory puts tag and category lists
 * around it.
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
    if (!hasTag(s, "windows-update-dependency") || !hasTag(s, "service-disabled") ||
        !isUpdateFailureTarget(t))
        return std::nullopt;
    // The weaker diagnosis decides the score: confidences 95 and 90 give 98, while 99 and 89 give
    // 96.
    const double lower = std::min(s.confidence, t.confidence);
    return ruleMatch("blocks", lower >= 90 ? 98 : 96,
                     "Un ou plusieurs services requis par Windows Update sont désactivés ou "
                     "indisponibles, ce qui peut empêcher le téléchargement, la validation ou "
                     "l’installation des mises à jour.",
                     s, t);
}

} // namespace

RootCauseRule disabledDependencyBlocksUpdateRule() {
    RootCauseRule rule;
    rule.id = "root-cause.windows-update.disabled-dependency-blocks-update";
    rule.name = "Disabled Windows Update dependency blocks updates";
    rule.description = "Links disabled or unavailable Windows Update services to update failures.";
    rule.priority = 220;
    rule.sourceTags = {{"windows-update-dependency", "service-disabled"}};
    rule.targetTags = {
        {"windows-update-failure", "windows-update-repeated-failure", "windows-update-critical"}};
    // match doesn't look at the source category, so this list is the one place here that ties the
    // source to services.
    rule.sourceCategories = {{"services"}};
    rule.targetCategories = {{"windowsUpdate"}};
    rule.match = match;
    return rule;
}

} // namespace telvora::rootcause

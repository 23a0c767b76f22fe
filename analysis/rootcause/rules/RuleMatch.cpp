/*
 * Builds the match a rule returns, clamping its score and gathering the evidence of source and
 * target, so that the rules supply just wording and numbers.
 */
#include "rootcause/rules/RuleMatch.h"

#include "rootcause/rules/RuleConditions.h"
#include "text/Rounding.h"

namespace telvora::rootcause::rules {

RelationshipMatch ruleMatch(std::string relationship, double confidence, std::string explanation,
                            const model::Diagnosis& source, const model::Diagnosis& target) {
    return {std::move(relationship), text::clampPercent(confidence), std::move(explanation),
            matchEvidenceIds(source, target)};
}

} // namespace telvora::rootcause::rules

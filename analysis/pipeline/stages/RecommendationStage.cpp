/*
 * Builds the recommendation for one diagnosis, copying its texts and deriving the label,
 * automation flag and risk.
 */
#include "pipeline/stages/PipelineStages.h"

namespace telvora::pipeline::stages {

model::Recommendation deriveRecommendation(const model::Diagnosis& diagnosis) {
    // An empty remediation id counts as none, so the label becomes "Review manually".
    bool automated = diagnosis.remediationId && !diagnosis.remediationId->empty();
    model::Recommendation r;
    r.id = "recommendation." + diagnosis.id;
    r.diagnosisId = diagnosis.id;
    r.title = diagnosis.recommendedAction;
    r.description = diagnosis.summary;
    r.actionLabel = automated ? "Fix with Telvora" : "Review manually";
    r.automated = automated;
    r.remediationId = diagnosis.remediationId;
    // Only critical gives medium; every other severity gives low.
    r.risk = diagnosis.severity == "critical" ? "medium" : "low";
    r.estimatedTime = diagnosis.estimatedFixTime;
    return r;
}

} // namespace telvora::pipeline::stages

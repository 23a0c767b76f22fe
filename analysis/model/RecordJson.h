#pragma once

#include "json/JsonValue.h"
#include "model/AnalysisResult.h"

#include <string>

// JSON forms of the analysis records: members in the record's order, absent optional members
// left out, null only where the record says so. Readers take what has the expected JSON type
// and leave the rest at its default, so a stored result read back writes out the same bytes.
namespace telvora::model {

json::Value toJson(const ScanTarget& v);
json::Value toJson(const CollectorLimitation& v);
json::Value toJson(const ScanRuntimeSummary& v);
json::Value toJson(const Signal& v);
json::Value toJson(const EvidenceItem& v);
json::Value toJson(const Diagnosis& v);
json::Value toJson(const RelatedDiagnosis& v);
json::Value toJson(const CausalChainStep& v);
json::Value toJson(const ProblemExplanation& v);
json::Value toJson(const TriggerCandidate& v);
json::Value toJson(const TemporalCorrelation& v);
json::Value toJson(const HealthImpact& v);
json::Value toJson(const Problem& v);
json::Value toJson(const RemediationDefinition& v);
json::Value toJson(const RemediationPlan& v);
json::Value toJson(const Recommendation& v);
json::Value toJson(const RootCauseMetadata& v);
json::Value toJson(const RootCauseRuleError& v);
json::Value toJson(const AnalysisResult& v);

// The result's JSON text, written straight from the records: the signals (most of a result's
// bytes) are not copied into an intermediate tree.
std::string writeAnalysisResult(const AnalysisResult& v);

ScanTarget scanTargetFromJson(const json::Value& v);
CollectorLimitation collectorLimitationFromJson(const json::Value& v);
ScanRuntimeSummary scanRuntimeSummaryFromJson(const json::Value& v);
Signal signalFromJson(const json::Value& v);
EvidenceItem evidenceItemFromJson(const json::Value& v);
Diagnosis diagnosisFromJson(const json::Value& v);
RelatedDiagnosis relatedDiagnosisFromJson(const json::Value& v);
CausalChainStep causalChainStepFromJson(const json::Value& v);
ProblemExplanation problemExplanationFromJson(const json::Value& v);
TriggerCandidate triggerCandidateFromJson(const json::Value& v);
TemporalCorrelation temporalCorrelationFromJson(const json::Value& v);
HealthImpact healthImpactFromJson(const json::Value& v);
Problem problemFromJson(const json::Value& v);
RemediationDefinition remediationDefinitionFromJson(const json::Value& v);
RemediationPlan remediationPlanFromJson(const json::Value& v);
Recommendation recommendationFromJson(const json::Value& v);
RootCauseMetadata rootCauseMetadataFromJson(const json::Value& v);
RootCauseRuleError rootCauseRuleErrorFromJson(const json::Value& v);
AnalysisResult analysisResultFromJson(const json::Value& v);

} // namespace telvora::model

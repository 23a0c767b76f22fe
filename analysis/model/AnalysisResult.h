/*
 * Holds the outcome of one analysis as plain data, with AnalysisResult at the top and the smaller
 * records inside it by value. Equality is defaulted and goes member by member, so two results that
 * differ only in a timestamp or in processingTimeMs are unequal.
 */
#pragma once

#include "model/Diagnosis.h"
#include "model/Problem.h"
#include "model/Remediation.h"
#include "model/ScanRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::model {

struct Recommendation {
    std::string id;
    std::string diagnosisId;
    std::string title;
    std::string description;
    std::string actionLabel;
    bool automated = false;
    std::optional<std::string> remediationId;
    std::string risk;
    std::string estimatedTime;
    bool operator==(const Recommendation&) const = default;
};

struct RootCauseMetadata {
    std::string engineVersion = "1.0.0";
    std::string scanId;
    // Counts are doubles because that is the one number type json::Value has; whole numbers stay
    // exact up to 2^53.
    double diagnosisCount = 0;
    double deduplicatedDiagnosisCount = 0;
    double problemCount = 0;
    double ungroupedDiagnosisCount = 0;
    double nodeCount = 0;
    double edgeCount = 0;
    double evaluatedRuleCount = 0;
    double matchedRuleCount = 0;
    double ruleErrorCount = 0;
    double processingTimeMs = 0;
    bool operator==(const RootCauseMetadata&) const = default;
};

struct RootCauseRuleError {
    std::string ruleId;
    std::string sourceDiagnosisId;
    std::string targetDiagnosisId;
    std::string message;
    bool operator==(const RootCauseRuleError&) const = default;
};

struct AnalysisResult {
    std::string schemaVersion = "1.0";
    std::string scanId;
    ScanTarget target;
    std::string computerName;
    std::string startedAt;
    std::string finishedAt;
    double durationMs = 0;
    std::optional<ScanRuntimeSummary> runtime;
    // The JSON reader falls back to the same 100 when the member is missing, so change both
    // together.
    double healthScore = 100;
    std::vector<Signal> signals;
    std::vector<Diagnosis> diagnoses;
    std::vector<Problem> problems;
    // Full copies and not references, so a change to an entry in diagnoses does not reach this
    // list.
    std::vector<Diagnosis> ungroupedDiagnoses;
    RootCauseMetadata rootCauseMetadata;
    std::vector<RootCauseRuleError> rootCauseRuleErrors;
    std::vector<Recommendation> recommendations;
    std::vector<RemediationPlan> remediationPlans;
    bool operator==(const AnalysisResult&) const = default;
};

} // namespace telvora::model

/*
 * Plain records for a problem: a root cause, the diagnoses related to it, an explanation, and two
 * optional parts that later stages fill in. Problem owns copies of its diagnoses, so editing one
 * elsewhere leaves the problem unchanged. Equality is defaulted and covers the optional parts, so
 * a problem with a healthImpact differs from the same problem without one.
 */
#pragma once

#include "model/Diagnosis.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::model {

struct RelatedDiagnosis {
    Diagnosis diagnosis;
    std::string relationship;
    double confidence = 0;
    std::string explanation;
    std::vector<std::string> causalPath;
    bool operator==(const RelatedDiagnosis&) const = default;
};

struct CausalChainStep {
    std::string diagnosisId;
    std::optional<std::string> relationship; // absent on the first step
    std::string text;
    double confidence = 0;
    bool operator==(const CausalChainStep&) const = default;
};

struct ProblemExplanation {
    std::string headline;
    std::string whyItMatters;
    std::vector<CausalChainStep> causalChain;
    std::string confidenceLabel;
    std::optional<std::vector<std::string>> limitations; // absent when empty
    bool operator==(const ProblemExplanation&) const = default;
};

struct TriggerCandidate {
    std::string id;
    std::string kind;
    std::string title;
    std::string observedAt;
    std::optional<std::string> entity;
    std::optional<std::string> provider;
    // Optional so that an event id of 0 stays apart from no id at all.
    std::optional<double> eventId;
    double minutesBeforeProblem = 0;
    double confidence = 0;
    std::string relevance;
    bool operator==(const TriggerCandidate&) const = default;
};

// The members marked as written as null keep their key in the JSON, whereas the optional members
// of TriggerCandidate, such as entity, lose theirs when absent.
struct TemporalCorrelation {
    std::string relationship;
    double confidence = 0;
    std::optional<std::string> firstObservedAt;  // written as null when absent
    std::optional<std::string> latestObservedAt; // written as null when absent
    std::optional<TriggerCandidate> possibleTrigger; // written as null when absent
    std::vector<TriggerCandidate> candidates;
    std::string explanation;
    bool operator==(const TemporalCorrelation&) const = default;
};

// Pairs numeric factors with text labels. Nothing in the type ties a label to its number, so code
// that changes one must see to the other.
struct HealthImpact {
    double penalty = 0;
    double basePenalty = 0;
    double confidenceFactor = 0;
    double impactFactor = 0;
    std::string operationalImpact;
    double operationalImpactFactor = 0;
    double recurrenceFactor = 0;
    double currentStateFactor = 0;
    double evidenceFactor = 0;
    double consequenceFactor = 0;
    double recencyFactor = 0;
    std::string observedImpact;
    std::string recurrence;
    std::string currentState;
    std::string evidenceStrength;
    std::string recency;
    bool operator==(const HealthImpact&) const = default;
};

struct Problem {
    std::string id;
    std::string title;
    std::string summary;
    Diagnosis rootCause;
    std::vector<RelatedDiagnosis> relatedDiagnoses;
    std::string category;
    std::string severity;
    double confidence = 0;
    std::string impact;
    std::string recommendedAction;
    std::string estimatedFixTime;
    std::vector<std::string> remediationIds;
    ProblemExplanation explanation;
    // Starts at 1, and the JSON reader uses the same value when the member is missing.
    double affectedDiagnosisCount = 1;
    std::vector<std::string> evidenceIds;
    std::vector<std::string> tags;
    // Filled by the temporal context and the health score stages.
    std::optional<TemporalCorrelation> temporalCorrelation;
    // Absent until its stage has run; the JSON then has no healthImpact key at all.
    std::optional<HealthImpact> healthImpact;
    bool operator==(const Problem&) const = default;
};

} // namespace telvora::model

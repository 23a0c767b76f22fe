#pragma once

#include "model/Diagnosis.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::report {

// The members of a recorded remediation session that the report reads; the rest of the stored
// record is ignored.
struct ValidationCheck {
    bool passed = false;
    bool operator==(const ValidationCheck&) const = default;
};

struct RemediationValidation {
    bool passed = false;
    std::vector<ValidationCheck> checks;
    bool operator==(const RemediationValidation&) const = default;
};

struct MetricComparison {
    std::string metricId;
    std::string label;
    std::optional<model::EvidenceValue> before;
    std::optional<model::EvidenceValue> after;
    bool changed = false;
    bool operator==(const MetricComparison&) const = default;
};

// The before/after health scores of the session's validation scan.
struct SessionScanComparison {
    double previousHealthScore = 0;
    double currentHealthScore = 0;
    double healthScoreDelta = 0;
    bool operator==(const SessionScanComparison&) const = default;
};

struct RemediationSession {
    std::string sessionId;
    std::string remediationId;
    std::string mode;   // "dry_run" | "execute"
    std::string status; // "created" ... "succeeded", "partially_succeeded", "failed"
    std::string startedAt;
    std::optional<std::string> finishedAt;
    std::optional<RemediationValidation> validation;
    std::vector<MetricComparison> comparison;
    std::optional<SessionScanComparison> scanComparison;
    bool operator==(const RemediationSession&) const = default;
};

} // namespace telvora::report

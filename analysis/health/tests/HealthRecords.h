/*
 * Builds diagnoses, evidence items and problems with defaults that make a finding a confident,
 * high-severity problem, so a test states only what it varies. Findings are made first, given
 * evidence, then grouped by problemOf().
 */
#pragma once

#include "model/Problem.h"
#include "text/IsoDate.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small records for the health score tests: only the fields the score reads are set.
namespace telvora::health::testing {

// The analysis clock of every test: 2024-05-10T12:00:00Z.
inline std::int64_t testNow() {
    return *text::parseIsoDateTime("2024-05-10T12:00:00Z");
}

inline model::Diagnosis finding(std::string id, std::string status = "problem",
                                std::string severity = "high", double confidence = 90) {
    model::Diagnosis d;
    d.id = std::move(id);
    d.status = std::move(status);
    d.severity = std::move(severity);
    d.confidence = confidence;
    return d;
}

inline model::EvidenceItem evidenceAt(std::string observedAt, std::string label = "Observed") {
    model::EvidenceItem item;
    item.signalId = "signal.test";
    item.label = std::move(label);
    item.observedAt = std::move(observedAt);
    return item;
}

// Leaves observedAt unset, so the item carries a count but no date; a test that needs both sets
// the date afterwards.
inline model::EvidenceItem evidenceValue(std::string label, model::EvidenceValue value) {
    model::EvidenceItem item;
    item.signalId = "signal.test";
    item.label = std::move(label);
    item.value = std::move(value);
    return item;
}

inline void addEvidence(model::Diagnosis& d, model::EvidenceItem item) {
    // The evidence list is optional and has to be created before the first push_back.
    if (!d.evidence) d.evidence.emplace();
    d.evidence->push_back(std::move(item));
}

// An empty severity and a negative confidence mean "take the root cause's", so a test that wants
// those very values must assign them after the call.
inline model::Problem problemOf(model::Diagnosis root, std::vector<model::Diagnosis> related = {},
                                std::string severity = "", double confidence = -1) {
    model::Problem p;
    p.id = "problem." + root.id;
    p.severity = severity.empty() ? root.severity : severity;
    p.confidence = confidence < 0 ? root.confidence : confidence;
    // Moved only now, because the id, severity and confidence above still read from root.
    p.rootCause = std::move(root);
    for (auto& d : related) {
        model::RelatedDiagnosis r;
        r.diagnosis = std::move(d);
        r.relationship = "causes";
        p.relatedDiagnoses.push_back(std::move(r));
    }
    // Counts the root cause too: two related findings give 3.
    p.affectedDiagnosisCount = static_cast<double>(p.relatedDiagnoses.size() + 1);
    return p;
}

} // namespace telvora::health::testing

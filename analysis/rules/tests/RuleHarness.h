/*
 * Lets a test run one correlation rule by its id on hand-written signals. makeSignal parses a JSON
 * payload into a signal, runRule finds the rule and evaluates it on a SignalSet, and the small
 * helpers after them read the evidence or build expected values. The time is a parameter with a
 * fixed default, not the machine's clock.
 */
#pragma once

#include "model/ScanRecords.h"
#include "rules/WindowsCorrelationRules.h"
#include "signals/SignalSet.h"
#include "text/IsoDate.h"
#include "json/JsonParse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::rules::testing {

// A signal as a collector writes it; rawJson empty means no rawData at all.
inline model::Signal makeSignal(std::string id, std::string status, std::string_view rawJson) {
    model::Signal s;
    s.id = json::Value(std::move(id));
    s.source = json::Value("test");
    s.name = json::Value("Test signal");
    s.status = json::Value(std::move(status));
    if (!rawJson.empty()) s.rawData = json::parse(rawJson);
    return s;
}

inline const std::int64_t defaultNow = *text::parseIsoDateTime("2024-05-10T12:00:00Z");

inline std::optional<model::Diagnosis> runRule(std::string_view ruleId,
                                               const std::vector<model::Signal>& signals,
                                               std::int64_t now = defaultNow) {
    for (const auto& rule : windowsCorrelationRules())
        if (rule.id == ruleId) return rule.evaluate(signals::SignalSet(signals, now));
    // A rule that does not fire also returns nullopt. Without this recorded failure, a misspelt id
    // would satisfy a test that expects no diagnosis.
    ADD_FAILURE() << "no rule " << ruleId;
    return std::nullopt;
}

inline std::optional<model::Diagnosis> runRule(std::string_view ruleId, model::Signal signal,
                                               std::int64_t now = defaultNow) {
    return runRule(ruleId, std::vector<model::Signal>{std::move(signal)}, now);
}

// Returns the first match on duplicate labels. The pointer leads into d's own evidence, so d must
// outlive it.
inline const model::EvidenceItem* findEvidence(const model::Diagnosis& d, std::string_view label) {
    if (!d.evidence) return nullptr;
    for (const auto& item : *d.evidence)
        if (item.label == label) return &item;
    return nullptr;
}

inline std::vector<std::string> evidenceLabels(const model::Diagnosis& d) {
    std::vector<std::string> out;
    if (d.evidence)
        for (const auto& item : *d.evidence)
            out.push_back(item.label);
    return out;
}

// The index names the alternative outright in these three builders, so a bool cannot slip into the
// number slot by conversion.
inline model::EvidenceValue text(std::string v) {
    return model::EvidenceValue(std::in_place_index<0>, std::move(v));
}
inline model::EvidenceValue number(double v) {
    return model::EvidenceValue(std::in_place_index<1>, v);
}
inline model::EvidenceValue boolean(bool v) {
    return model::EvidenceValue(std::in_place_index<2>, v);
}

using Tags = std::vector<std::string>;

} // namespace telvora::rules::testing

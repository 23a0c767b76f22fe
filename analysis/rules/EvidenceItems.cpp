/*
 * Builds the evidence entries that a rule attaches to a diagnosis, with one entry point for text,
 * one for numbers and one for booleans. All three wrap their value and pass it to one helper that
 * fills the item.
 */
#include "rules/EvidenceItems.h"

#include <utility>

namespace telvora::rules {

namespace {

model::EvidenceItem item(const std::string& signalId, std::string label, model::EvidenceValue value,
                         std::optional<std::string> observedAt) {
    model::EvidenceItem out;
    out.signalId = signalId;
    out.label = std::move(label);
    out.value = std::move(value);
    out.observedAt = std::move(observedAt);
    return out;
}

} // namespace

model::EvidenceItem textEvidence(const std::string& signalId, std::string label, std::string value,
                                 std::optional<std::string> observedAt) {
    // The explicit index picks the alternative, so no implicit conversion can choose another one.
    // Index 0 holds text, 1 a double and 2 a bool, an order that model::EvidenceValue must keep.
    return item(signalId, std::move(label),
                model::EvidenceValue(std::in_place_index<0>, std::move(value)),
                std::move(observedAt));
}

model::EvidenceItem numberEvidence(const std::string& signalId, std::string label, double value,
                                   std::optional<std::string> observedAt) {
    return item(signalId, std::move(label), model::EvidenceValue(std::in_place_index<1>, value),
                std::move(observedAt));
}

model::EvidenceItem boolEvidence(const std::string& signalId, std::string label, bool value,
                                 std::optional<std::string> observedAt) {
    return item(signalId, std::move(label), model::EvidenceValue(std::in_place_index<2>, value),
                std::move(observedAt));
}

} // namespace telvora::rules

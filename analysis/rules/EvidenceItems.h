#pragma once

#include "model/Diagnosis.h"

#include <optional>
#include <string>

// Evidence values keep their JSON type, so each kind has its own constructor.
namespace telvora::rules {

model::EvidenceItem textEvidence(const std::string& signalId, std::string label, std::string value,
                                 std::optional<std::string> observedAt = std::nullopt);
model::EvidenceItem numberEvidence(const std::string& signalId, std::string label, double value,
                                   std::optional<std::string> observedAt = std::nullopt);
model::EvidenceItem boolEvidence(const std::string& signalId, std::string label, bool value,
                                 std::optional<std::string> observedAt = std::nullopt);

} // namespace telvora::rules

#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <tuple>

namespace telvora::rootcause {

// Two evidence items repeat each other when these three parts are equal: the signal id as
// given, the label as normalized text, the value written as text, trimmed and lower-cased
// (an absent value writes as "").
using EvidenceKey = std::tuple<std::string, std::string, std::string>;

EvidenceKey evidenceKey(const model::EvidenceItem& item);

} // namespace telvora::rootcause

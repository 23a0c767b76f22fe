#pragma once

#include "model/Diagnosis.h"

#include <string>
#include <string_view>
#include <vector>

namespace telvora::health {

// The twelve tags that mark a finding as operationally damaging, compared lower-cased.
bool isOperationalImpactTag(std::string_view tag);
bool hasOperationalImpactTag(const std::vector<std::string>& tags);
bool hasOperationalImpactTag(const model::Diagnosis& diagnosis);

// How many different operational impact tags a diagnosis carries; a tag written twice counts
// once.
int operationalImpactTagCount(const model::Diagnosis& diagnosis);

} // namespace telvora::health

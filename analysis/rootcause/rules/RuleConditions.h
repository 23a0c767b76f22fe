#pragma once

#include "model/Diagnosis.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The conditions the root cause rules of module windows share. Tags and categories compare
// trimmed and lower-cased, as in the engine's filters; the names given here are lower case.
namespace telvora::rootcause::rules {

bool hasTag(const model::Diagnosis& d, std::string_view tag);
bool hasAnyTag(const model::Diagnosis& d, std::initializer_list<std::string_view> tags);
bool hasCategory(const model::Diagnosis& d, std::string_view category);
bool hasSeverity(const model::Diagnosis& d, std::initializer_list<std::string_view> severities);

// Tagged as the store or its corruption, and either confirmed corruption or serious.
bool isStoreCorruptionSource(const model::Diagnosis& d);
// A Windows Update failure: one of the failure tags, in category windowsUpdate.
bool isUpdateFailureTarget(const model::Diagnosis& d);
// Anything about Windows Update that is failing or serious.
bool isBroadUpdateTarget(const model::Diagnosis& d);
// A servicing, CBS, DISM or SFC finding that is a failure or serious.
bool isServicingTarget(const model::Diagnosis& d);

// The distinct signal ids behind both diagnoses, in code-unit order.
std::vector<std::string> matchEvidenceIds(const model::Diagnosis& source,
                                          const model::Diagnosis& target);

} // namespace telvora::rootcause::rules

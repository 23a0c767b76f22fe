#pragma once

#include "pipeline/CorrelationRule.h"

#include <vector>

namespace telvora::rules {

// The correlation rules of module windows, in evaluation order.
std::vector<pipeline::CorrelationRule> windowsCorrelationRules();

} // namespace telvora::rules

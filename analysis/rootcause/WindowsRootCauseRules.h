#pragma once

#include "rootcause/RootCauseRule.h"

#include <vector>

namespace telvora::rootcause {

// The root cause rules of module windows, in their order.
std::vector<RootCauseRule> windowsRootCauseRules();

} // namespace telvora::rootcause

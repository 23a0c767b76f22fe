#pragma once

#include "signals/ValueCountList.h"

#include <string>
#include <vector>

namespace telvora::rules {

// "None extracted" for an empty list; else the first five entries, "{value} ×{count}" when the
// count is above 1 and "{value}" otherwise, joined by ", ".
std::string valueCountText(const std::vector<signals::ValueCount>& values);

} // namespace telvora::rules

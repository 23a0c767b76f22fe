#pragma once

#include "machine/RelativeTime.h"

#include <regex>

namespace telvora::sim {

// Whether the machine's servicing log (cbs.lines, as CBS.log holds them) has a line matching
// the pattern written in the last week, the window a scan reads, before a repair.
bool servicingLogReportsRecently(const Json& model, const std::regex& pattern);

} // namespace telvora::sim

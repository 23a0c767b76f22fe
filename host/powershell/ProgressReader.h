#pragma once

#include "../platform/ChildProcess.h"
#include "ProgressLine.h"

#include <functional>
#include <string>
#include <vector>

namespace telvora::host {

using ProgressSink = std::function<void(const ProgressLine&)>;

// Reads the scan runner's standard error to its end: progress lines go to the sink,
// other non-blank lines are kept (untrimmed, in order) for the error text of a failed
// scan. Invalid UTF-8 is replaced, never a reason to stop reading, so the script can
// never block on a full pipe.
std::vector<std::string> readProgressStream(PipeEnd stream, const ProgressSink& sink);

} // namespace telvora::host

#pragma once

#include "scan/ScriptInvocation.h"

namespace telvora::sim {

// collectors/NAME.ps1 of a scan collector run on its own: the collector result
// {collector, signals, limitations} that the script prints when no runner is around it.
int runCollectorScript(const ScriptRun& run);

} // namespace telvora::sim

#pragma once

#include "scan/ScriptInvocation.h"

namespace telvora::sim {

using ScriptHandler = int (*)(const ScriptRun& run);

// The handler of a script below scripts/, or null for a script the simulator does not answer.
ScriptHandler handlerForScript(const std::string& relativeScript);

} // namespace telvora::sim

#pragma once

#include "../platform/ChildProcess.h"
#include "../platform/Result.h"

#include <string>
#include <utility>
#include <vector>

namespace telvora::host {

using EnvironmentAdditions = std::vector<std::pair<std::string, std::string>>;

// The PowerShell child for a script: fixed head, then the further arguments; hidden,
// lowered priority, both outputs piped.
ChildSpec scriptChildSpec(const std::string& scriptPath, const std::vector<std::string>& further,
                          EnvironmentAdditions environment = {});

// Run to completion: exit code with both outputs, or the operating system's error text.
Result<CompletedRun> runScriptToCompletion(const std::string& scriptPath,
                                           const std::vector<std::string>& further,
                                           EnvironmentAdditions environment = {});

} // namespace telvora::host

#pragma once

#include "../platform/ChildProcess.h"
#include "../platform/Result.h"
#include "RemediationProgress.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace telvora::host {

// A confirmed remediation: starts the script, drains both outputs on reader threads and,
// until it exits, polls the progress file, reporting each new parsable text once.
// Returns the standard output text on exit code 0, else the failure text.
Result<std::string>
runMonitoredRemediation(const ChildSpec& spec, const std::filesystem::path& progressFile,
                        std::chrono::milliseconds pollInterval,
                        const std::function<void(const RemediationProgress&)>& onProgress);

} // namespace telvora::host

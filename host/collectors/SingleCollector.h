#pragma once

#include "../platform/Result.h"
#include "../runtime/RuntimeMaterializer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::host {

// One on-demand script run: an inventory collector or a deep analysis through the
// collector runner, each with its own message texts.
struct SingleCollector {
    std::string_view command;
    std::string_view script; // below the scripts folder
    std::vector<std::string> extraArguments;
    std::string scriptMissing; // followed by the path
    std::string invalidPath;
    std::string cannotRun;   // followed by the error
    std::string nonZeroExit; // followed by standard error
    std::string blankOutput;
    std::string taskLabel; // "{task} task failed: {error}"
};

// The five single-collector commands, in table order.
const std::vector<SingleCollector>& singleCollectors();
const SingleCollector* findSingleCollector(std::string_view command);

// Runs the collector to completion and returns its standard output as decoded.
Result<std::string> runSingleCollector(const SingleCollector& collector,
                                       RuntimeMaterializer& runtime,
                                       const std::optional<std::string>& targetComputerName);

} // namespace telvora::host

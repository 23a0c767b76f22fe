#pragma once

#include <string>

namespace telvora::sim {

// The time limit the runner applies to each collector.
constexpr int collectorTimeoutSeconds = 120;

struct Limitation {
    std::string category;
    std::string message;
};

// Nothing answers at an unreachable name. The runner finds that once, before any collector, and
// reports it for each collector as the one failure it is; a collector run alone says the same.
Limitation unreachableLimitation(const std::string& computerName);

// A collector that did not finish within the runner's limit.
Limitation timeoutLimitation();

} // namespace telvora::sim

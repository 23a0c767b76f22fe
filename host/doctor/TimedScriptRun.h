#pragma once

#include "../platform/ChildProcess.h"

#include <chrono>
#include <optional>

namespace telvora::doctor {

struct TimedRun {
    // Nothing when the time limit ended the child.
    std::optional<host::CompletedRun> completed;
    std::chrono::milliseconds duration{0};
};

// Runs the child with both outputs drained; past the limit it is killed with whatever it
// started. A start failure is the operating system's error text.
host::Result<TimedRun> runWithin(const host::ChildSpec& spec, std::chrono::milliseconds limit);

} // namespace telvora::doctor

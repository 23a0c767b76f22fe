#pragma once

#include <chrono>

namespace telvora::shell {

// SIGINT and SIGTERM become a request to exit cleanly. Construct before any thread starts,
// so that every thread leaves them to this one.
class ExitSignals {
public:
    ExitSignals();
    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;
    ~ExitSignals();

    // True when an exit signal arrived within `wait`.
    bool waitFor(std::chrono::milliseconds wait);
};

} // namespace telvora::shell

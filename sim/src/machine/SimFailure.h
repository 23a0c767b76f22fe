#pragma once

#include <stdexcept>
#include <string>

namespace telvora::sim {

// A failure the simulated script reports on standard error before exiting with code 1,
// as a PowerShell script that throws does.
class SimFailure : public std::runtime_error {
public:
    explicit SimFailure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace telvora::sim

/*
 * Data shapes for boot and logon timing: the latest boot in detail, a short history, and the
 * events named as contributors to slow boots. The reader fills them in one pass and returns them
 * by value, so the caller owns its copy.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* bootLogonSignalId = "performance.bootLogon";

// One boot sample; every duration is in milliseconds and stays absent when not a number.
struct BootSample {
    std::optional<std::string> observedAt;
    std::optional<double> bootTimeMs;
    std::optional<double> mainPathBootTimeMs;
    std::optional<double> postBootTimeMs;
    std::optional<double> interactiveLogonProcessingTimeMs;
    std::optional<double> userProfileProcessingTimeMs;
    std::optional<double> explorerInitTimeMs;
    std::optional<double> otherLogonInitActivityDurationMs;
    std::optional<double> driverInitTimeMs;
    std::optional<double> devicesInitTimeMs;
    std::optional<double> criticalServicesInitTimeMs;
    std::optional<double> startupAppCount;
};

// One event that names something involved in a boot delay. Times are in milliseconds, and either
// of them may be absent.
struct BootContributor {
    std::optional<std::string> friendlyName;
    std::optional<std::string> fileName;
    std::optional<double> eventId;
    std::optional<double> degradationTimeMs;
    std::optional<double> totalTimeMs;
    std::optional<std::string> observedAt;
};

struct BootLogonSignal : SignalHeader {
    std::optional<BootSample> latest;
    // The three counts are 0 when not reported, whereas the median stays absent, since 0 would
    // pass for a real duration.
    double slowBootCount = 0;
    double verySlowBootCount = 0;
    double slowLogonCount = 0;
    std::optional<double> medianBootTimeMs;
    std::vector<BootSample> recentBoots; // observedAt and bootTimeMs only
    std::vector<BootContributor> contributorEvents;
};

// An engaged result does not promise a latest sample; test that separately before reading its
// durations.
std::optional<BootLogonSignal> readBootLogon(const SignalSet& signals);

} // namespace telvora::signals

/*
 * Data shapes for Defender protection and the firewall profiles that are reported with it. A
 * protection switch must be compared with an explicit false, since testing the optional itself
 * only tells whether a value was reported.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* defenderSignalId = "security.defender.status";

struct FirewallProfile {
    std::optional<std::string> name;
    // Absent when the profile gave no usable value, which is not the same as off.
    std::optional<bool> enabled;
    std::optional<std::string> defaultInboundAction;
    std::optional<std::string> defaultOutboundAction;
};

struct DefenderSignal : SignalHeader {
    // Only an explicit false means disabled or off.
    std::optional<bool> enabled;
    std::optional<bool> realTimeProtectionEnabled;
    // 0 when not reported; unlike the switches, it cannot show that the value was missing.
    double antivirusSignatureAgeDays = 0;
    std::optional<bool> behaviorMonitorEnabled;
    std::optional<bool> ioavProtectionEnabled;
    std::optional<bool> nisEnabled;
    std::optional<std::string> antivirusSignatureVersion;
    std::optional<std::string> amEngineVersion;
    std::optional<std::string> amProductVersion;
    std::optional<std::string> antivirusSignatureLastUpdated;
    std::vector<FirewallProfile> firewallProfiles;
};

std::optional<DefenderSignal> readDefender(const SignalSet& signals);

} // namespace telvora::signals

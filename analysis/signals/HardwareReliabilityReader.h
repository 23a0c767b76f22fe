/*
 * Data shapes for hardware (WHEA) errors and storage reliability events, with one event type
 * serving both lists. Counts are plain numbers that start at 0.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* hardwareReliabilitySignalId = "devices.hardwareReliability";

struct HardwareEvent {
    std::optional<std::string> observedAt;
    std::optional<std::string> provider;
    std::optional<double> eventId;
    std::optional<std::string> message;           // hardware errors only
    std::optional<std::string> primaryDeviceName; // hardware errors only
    std::optional<std::string> component;         // hardware errors only
};

struct HardwareReliabilitySignal : SignalHeader {
    double uncorrectedWheaCount = 0;
    double correctedWheaCount = 0;
    // The two time windows overlap: an error from the last 24 hours also lies within the last 7
    // days, so do not add them together.
    double wheaLast7d = 0;
    double wheaLast24h = 0;
    double storageReliabilityLast7d = 0;
    std::vector<HardwareEvent> wheaEvents;
    std::vector<HardwareEvent> storageEvents;
};

std::optional<HardwareReliabilitySignal> readHardwareReliability(const SignalSet& signals);

} // namespace telvora::signals

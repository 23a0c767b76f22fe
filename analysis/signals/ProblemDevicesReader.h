/*
 * Declares the record for the problem-devices signal, the entry type of its device list, and the
 * reader that fills both.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* problemDevicesSignalId = "devices.problemDevices";

struct ProblemDevice {
    std::optional<std::string> name;
    std::optional<std::string> deviceClass; // the member "class"
    std::optional<std::string> manufacturer;
    std::optional<std::string> service;
    std::optional<std::string> status;
    std::optional<std::string> instanceId;
    // Absent unless the payload holds a finite number, so 0 here was really reported.
    std::optional<double> configManagerErrorCode;
};

struct ProblemDevicesSignal : SignalHeader {
    std::optional<double> presentDeviceCount;
    // Taken from the payload rather than from devices.size(), so the two can differ; 0 also stands
    // for a missing count.
    double problemCount = 0;
    std::vector<ProblemDevice> devices;
};

std::optional<ProblemDevicesSignal> readProblemDevices(const SignalSet& signals);

} // namespace telvora::signals

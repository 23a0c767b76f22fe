#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* cpuLoadSignalId = "cpu.load.average";

struct TopProcess {
    std::optional<double> id;
    std::optional<std::string> name;
    std::optional<double> cpuSeconds;
    std::optional<double> workingSetMb;
};

struct CpuLoadSignal : SignalHeader {
    // Kept absent: the single-resource rule reads it as 0, the pressure probe needs a number.
    std::optional<double> averageCpuLoad;
    std::vector<TopProcess> topProcesses; // highest consumer first
    std::vector<TopProcess> topMemoryProcesses;
    std::optional<std::string> processorName;
    std::optional<double> physicalCores;
    std::optional<double> logicalProcessors;
    std::optional<double> maxClockMhz;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<CpuLoadSignal>& readCpuLoad(const SignalSet& signals);

} // namespace telvora::signals

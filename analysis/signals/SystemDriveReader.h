#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* systemDriveSignalId = "storage.systemDrive.freeSpace";

struct FixedVolume {
    std::optional<std::string> drive;
    std::optional<std::string> volumeName;
    bool isSystemDrive = false; // only true counts
    std::optional<std::string> fileSystem;
    std::optional<double> totalSpaceGb;
    std::optional<double> freeSpaceGb;
    std::optional<double> freeSpacePercent;
};

struct SystemDriveSignal : SignalHeader {
    std::string drive = "C:";
    double freeSpaceGb = 0;
    // Absent means different things to different rules (100 percent, or no pressure).
    std::optional<double> freeSpacePercent;
    std::optional<double> freePercent;
    std::optional<double> totalSpaceGb;
    std::vector<FixedVolume> volumes;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<SystemDriveSignal>& readSystemDrive(const SignalSet& signals);

} // namespace telvora::signals

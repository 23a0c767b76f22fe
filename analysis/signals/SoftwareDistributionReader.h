/*
 * Declares the record and the reader for the software distribution signal.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>

namespace telvora::signals {

inline constexpr const char* softwareDistributionSignalId = "windowsUpdate.softwareDistribution";

struct SoftwareDistributionSignal : SignalHeader {
    // In this and fileCount, 0 can mean zero or not reported; hasRawData only tells whether a
    // payload existed.
    double totalSizeMb = 0;
    double fileCount = 0;
    std::optional<double> oldestFileAgeDays; // absent when unknown
};

std::optional<SoftwareDistributionSignal> readSoftwareDistribution(const SignalSet& signals);

} // namespace telvora::signals

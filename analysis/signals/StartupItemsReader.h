/*
 * Declares the record and the reader for the startup item count.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>

namespace telvora::signals {

inline constexpr const char* startupItemsSignalId = "startup.items.count";

struct StartupItemsSignal : SignalHeader {
    // A missing or non-numeric count also reads as 0.
    double count = 0;
};

std::optional<StartupItemsSignal> readStartupItems(const SignalSet& signals);

} // namespace telvora::signals

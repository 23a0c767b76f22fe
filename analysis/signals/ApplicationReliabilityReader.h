/*
 * Data shapes for application crashes and hangs, nested in three levels: the signal holds
 * applications, and an application holds its recent failure events. Fields that are optional keep
 * "not reported" apart from an empty or zero value; plain numbers start at a default.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* applicationReliabilitySignalId = "applications.reliability";

struct ApplicationFailureEvent {
    std::optional<std::string> kind; // "crash", "hang" or "wer"
    std::optional<std::string> observedAt;
    std::optional<std::string> provider;
    std::optional<double> eventId;
    std::optional<std::string> applicationName;
    std::optional<std::string> applicationVersion;
    std::optional<std::string> faultingModule;
    std::optional<std::string> exceptionCode;
};

// Failures gathered under one application. The counts are read as given and not derived from
// recentEvents, so the two need not agree.
struct ApplicationEntry {
    std::optional<std::string> applicationName;
    double failureCount = 0;
    double crashCount = 0;
    double hangCount = 0;
    double sameSignatureCount = 0;
    std::optional<std::string> firstObservedAt;
    std::optional<std::string> latestObservedAt;
    std::optional<std::string> latestFaultingModule;
    std::optional<std::string> latestExceptionCode;
    std::vector<ApplicationFailureEvent> recentEvents;
};

struct ApplicationReliabilitySignal : SignalHeader {
    double observationWindowDays = 7;
    std::optional<double> crashCount;
    std::optional<double> hangCount;
    std::optional<double> affectedApplicationCount;
    double repeatedApplicationCount = 0;
    std::vector<ApplicationEntry> applications;
};

// Empty only when the set lacks the signal; a signal without raw data still yields a result
// holding defaults.
std::optional<ApplicationReliabilitySignal> readApplicationReliability(const SignalSet& signals);

} // namespace telvora::signals

#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* systemEventsSignalId = "eventLog.system.recentCriticalErrors";

// One System log event. Every list element becomes an entry, so counts follow the list even
// when an element is not an object (it then has no member at all).
struct EventEntry {
    std::optional<std::string> providerName;
    std::optional<double> id;
    std::optional<std::string> timeCreated;
    std::optional<std::string> message;
};

// An element of an event list; a value that is not an object gives an entry without members.
EventEntry readEventEntry(const json::Value& entry);

struct SystemEventsSignal : SignalHeader {
    double days = 7;
    double criticalCount = 0;
    std::vector<EventEntry> errorEvents;
    std::vector<EventEntry> warningEvents;
    std::vector<EventEntry> successfulUpdateEvents;
};

// Read once per set: the rules that share the signal share the reading.
const std::optional<SystemEventsSignal>& readSystemEvents(const SignalSet& signals);

} // namespace telvora::signals

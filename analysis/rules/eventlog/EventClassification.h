#pragma once

#include "signals/SystemEventsReader.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace telvora::rules {

enum class EventClass {
    unexpectedShutdown,
    critical,
    serviceTimeout,
    windowsUpdateFailure,
    network,
    hardware,
    lowPriority,
    other,
};
inline constexpr std::size_t eventClassCount = 8;

std::string_view eventClassName(EventClass c);

struct EventClassification {
    EventClass classification = EventClass::other;
    int confidence = 60;
};

// Separates meaningful System log events from known noise; the first matching row wins.
EventClassification classifyEvent(const signals::EventEntry& event);

struct ClassifiedEvent {
    const signals::EventEntry* event = nullptr;
    EventClassification classification;
};

struct ClassificationSummary {
    std::vector<ClassifiedEvent> events; // input order
    std::array<std::size_t, eventClassCount> counts{};
    std::size_t actionableCount = 0;
    std::size_t lowPriorityCount = 0;

    std::size_t count(EventClass c) const { return counts[static_cast<std::size_t>(c)]; }
};

// The events must outlive the summary.
ClassificationSummary summarizeEvents(const std::vector<signals::EventEntry>& events);

} // namespace telvora::rules

/*
 * Declares the recent-changes record, its entry type and the reader.
 */
#pragma once

#include "signals/RawFields.h"
#include "signals/SignalSet.h"

#include <optional>
#include <string>
#include <vector>

namespace telvora::signals {

inline constexpr const char* recentChangesSignalId = "system.recentChanges";

struct RecentChange {
    // Empty when the payload gives no text, unlike the optional members below.
    std::string kind;
    std::string observedAt; // as written; entries without one are not kept
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> entity;
    std::optional<std::string> provider;
    std::optional<double> eventId;
};

struct RecentChangesSignal : SignalHeader {
    // Keep equal to the fallback in readRecentChanges: this one applies without a payload, that
    // one when only the member is missing.
    double observationWindowDays = 14;
    std::vector<RecentChange> changes; // payload order
};

std::optional<RecentChangesSignal> readRecentChanges(const SignalSet& signals);

} // namespace telvora::signals

#pragma once

#include "ScanHistoryEntry.h"
#include "StoreEntries.h"

#include <string_view>

namespace telvora::host {

inline constexpr std::string_view remediationSessionsKeyPrefix = "telvora.remediation.sessions.";
inline constexpr std::size_t remediationSessionsLimit = 20;

bool isValidRemediationSession(const StoreJson& session);
// The sessions kept for a computer, newest start first, at most 20; unreadable reads as empty.
StoreJson listRemediationSessions(StoreEntries& entries, std::string_view computerName);

// Puts a valid session first in its computer's list, replacing the entry with its sessionId and
// keeping 20; its scans are not kept.
void saveRemediationSession(StoreEntries& entries, const StoreJson& session);
// Adds the sessions the computer's list lacks (by sessionId), keeping the newest 20 starts;
// returns how many of them it kept.
std::size_t mergeRemediationSessions(StoreEntries& entries, std::string_view computerName,
                                     const StoreJson& addedSessions);

} // namespace telvora::host

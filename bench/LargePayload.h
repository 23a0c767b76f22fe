#pragma once

#include <string>

namespace telvora::bench {

// The realistic payload with its lists multiplied: `scale` x 1,000 event-log entries, x 100
// applications with their events, x 100 devices, x 100 recent changes.
std::string largePayload(const std::string& realisticPayload, int scale);

} // namespace telvora::bench

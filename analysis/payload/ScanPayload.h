#pragma once

#include "json/JsonValue.h"
#include "model/ScanRecords.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace telvora::payload {

// The document printed by the scan runner, validated: the required metadata is present and
// `signals` is an array. The whole document is kept; other members are not looked at.
struct ScanPayload {
    json::Value document;
    std::string scanId;
    std::string computerName;
    std::string startedAt;
    std::string finishedAt;
    double durationMs = 0;
    std::optional<model::ScanTarget> target; // when the payload carries one
    const json::Value* runtime() const;      // the raw runtime record, when present
    const json::Array& signals() const;
};

// The payload could not be used; what() is the message shown to the user.
class ScanPayloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view invalidPayloadMessage =
    "Invalid PowerShell scan payload. Required scan metadata or signals are missing.";

model::ScanTarget resolveScanTarget(std::string_view typedName);
model::ScanTarget localScanTarget();

// Throws ScanPayloadError with "Unable to parse PowerShell scan result: {message}".
ScanPayload parseScanPayload(std::string_view text);

std::optional<model::ScanRuntimeSummary> summarizeScanRuntime(const json::Value* rawRuntime);
bool isScanUsable(const std::optional<model::ScanRuntimeSummary>& summary);

// The seven Signal members of each payload signal, in payload order. Elements that are not
// objects carry no signal and are left out.
std::vector<model::Signal> projectSignals(const ScanPayload& payload);
// Same, moving the members out of the payload's document (which is left without signals).
std::vector<model::Signal> projectSignals(ScanPayload&& payload);

} // namespace telvora::payload

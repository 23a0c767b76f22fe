#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace telvora::host {

inline constexpr std::string_view scanJobEvent = "telvora://scan-job";
inline constexpr std::string_view remediationJobEvent = "telvora://remediation-job";

// Where job events go: every listener of the transport gets every event. An emission
// may throw; callers ignore the failure, the page still sees every change by polling.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void emit(std::string_view name, const nlohmann::ordered_json& payload) = 0;
};

// For callers that have no listeners.
class SilentEventSink final : public EventSink {
public:
    void emit(std::string_view, const nlohmann::ordered_json&) override {}
};

void emitIgnoringFailure(EventSink& sink, std::string_view name,
                         const nlohmann::ordered_json& payload);

} // namespace telvora::host

/*
 * Converts the critical services signal into a problem count and a list of services.
 */
#include "signals/CriticalServicesReader.h"

namespace telvora::signals {

std::optional<CriticalServicesSignal> readCriticalServices(const SignalSet& signals) {
    const model::Signal* signal = signals.find(criticalServicesSignalId);
    if (!signal) return std::nullopt;
    CriticalServicesSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // The count is taken as reported, not worked out from the list below, so it may be above 0
    // while services is empty.
    out.problemCount = numberAt(*raw, "problemCount").value_or(0);
    for (const auto& entry : arrayAt(*raw, "services")) {
        CriticalService service;
        service.name = textAt(entry, "name");
        service.status = textAt(entry, "status");
        service.startType = textAt(entry, "startType");
        out.services.push_back(std::move(service));
    }
    return out;
}

} // namespace telvora::signals

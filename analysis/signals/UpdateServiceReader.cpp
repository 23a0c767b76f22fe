/*
 * Collects the signals whose id starts with the service prefix into one record each, so an empty
 * vector, not an empty optional, means there were none.
 */
#include "signals/UpdateServiceReader.h"

namespace telvora::signals {

std::vector<UpdateServiceSignal> readUpdateServices(const SignalSet& signals) {
    std::vector<UpdateServiceSignal> out;
    for (const model::Signal* signal : signals.withIdPrefix(updateServiceSignalPrefix)) {
        UpdateServiceSignal service;
        service.name = std::string(signal->nameText());
        // A signal without a payload is still listed, with its header and name filled and the rest
        // absent.
        if (const json::Value* raw = readHeader(*signal, service)) {
            service.serviceName = textAt(*raw, "serviceName");
            service.displayName = textAt(*raw, "displayName");
            // Read with boolAt rather than isTrueAt, which would turn an absent member into false.
            service.exists = boolAt(*raw, "exists");
            service.mustExist = boolAt(*raw, "mustExist");
            service.disabled = boolAt(*raw, "disabled");
            service.startMode = textAt(*raw, "startMode");
            service.state = textAt(*raw, "state");
        }
        out.push_back(std::move(service));
    }
    return out;
}

} // namespace telvora::signals

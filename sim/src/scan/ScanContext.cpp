/*
 * Gives collectors their view of the machine model and joins a signal's identity with its reading.
 */
#include "scan/ScanContext.h"

namespace telvora::sim {

Json ScanContext::section(const std::string& name) const {
    return resolveTimes(rawSection(name), now);
}

const Json& ScanContext::rawSection(const std::string& name) const {
    // The function returns a reference, so the fallback for an absent section has to outlive the
    // call.
    static const Json empty = Json::object();
    const auto found = machine.model.find(name);
    return found == machine.model.end() ? empty : *found;
}

Json makeSignal(const SignalIdentity& identity, const Reading& reading,
                const std::string& collectedAt) {
    Json signal = Json::object();
    signal["id"] = identity.id;
    signal["source"] = identity.source;
    signal["name"] = identity.name;
    signal["status"] = reading.status;
    signal["description"] = reading.description;
    signal["collectedAt"] = collectedAt;
    // A reading without raw data leaves the field out instead of writing null.
    if (!reading.rawData.is_null()) signal["rawData"] = reading.rawData;
    return signal;
}

} // namespace telvora::sim

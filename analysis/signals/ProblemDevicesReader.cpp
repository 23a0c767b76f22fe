/*
 * Builds a typed record from the problem-devices signal. The counts come from their own payload
 * members and the device list from an array, with no cross-check between them.
 */
#include "signals/ProblemDevicesReader.h"

namespace telvora::signals {

std::optional<ProblemDevicesSignal> readProblemDevices(const SignalSet& signals) {
    const model::Signal* signal = signals.find(problemDevicesSignalId);
    if (!signal) return std::nullopt;
    ProblemDevicesSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // Stays optional, unlike problemCount, so an unreported total differs from a reported zero.
    out.presentDeviceCount = numberAt(*raw, "presentDeviceCount");
    out.problemCount = numberAt(*raw, "problemCount").value_or(0);
    // Elements are not filtered: one that is not an object still adds a device with all its
    // members absent.
    for (const auto& entry : arrayAt(*raw, "devices")) {
        ProblemDevice d;
        d.name = textAt(entry, "name");
        d.deviceClass = textAt(entry, "class");
        d.manufacturer = textAt(entry, "manufacturer");
        d.service = textAt(entry, "service");
        d.status = textAt(entry, "status");
        d.instanceId = textAt(entry, "instanceId");
        d.configManagerErrorCode = numberAt(entry, "configManagerErrorCode");
        out.devices.push_back(std::move(d));
    }
    return out;
}

} // namespace telvora::signals

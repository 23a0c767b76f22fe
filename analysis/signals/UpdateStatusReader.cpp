/*
 * Reads the Windows Update status signal into a record that the signal set caches, so repeated
 * calls on one set return the same object.
 */
#include "signals/UpdateStatusReader.h"

namespace telvora::signals {

namespace {

std::optional<UpdateStatusSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(updateStatusSignalId);
    if (!signal) return std::nullopt;
    UpdateStatusSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // Absent collapses to false here, whereas the service flags below go through boolAt and keep
    // three states: true, false and not reported.
    out.pendingReboot = isTrueAt(*raw, "pendingReboot");
    out.daysSinceLastSuccessfulUpdate = numberAt(*raw, "daysSinceLastSuccessfulUpdate");
    out.lastSuccessfulUpdateDate = textAt(*raw, "lastSuccessfulUpdateDate");
    out.updateServiceExists = boolAt(*raw, "updateServiceExists");
    out.updateServiceStartType = textAt(*raw, "updateServiceStartType");
    out.updateServiceRunning = boolAt(*raw, "updateServiceRunning");
    out.updateServiceStatus = textAt(*raw, "updateServiceStatus");
    return out;
}

} // namespace

const std::optional<UpdateStatusSignal>& readUpdateStatus(const SignalSet& signals) {
    // Returns a reference into the set's cache, so it must not be kept beyond the set's lifetime.
    return signals.remember(readOnce);
}

} // namespace telvora::signals

/*
 * Looks up the pending-reboot signal and copies its flag and reason texts. The two are read
 * independently, so reasons can be filled while pending is false.
 */
#include "signals/PendingRebootReader.h"

namespace telvora::signals {

std::optional<PendingRebootSignal> readPendingReboot(const SignalSet& signals) {
    const model::Signal* signal = signals.find(pendingRebootSignalId);
    if (!signal) return std::nullopt;
    PendingRebootSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.pending = isTrueAt(*raw, "pending");
    out.reasons = textListAt(*raw, "reasons");
    return out;
}

} // namespace telvora::signals

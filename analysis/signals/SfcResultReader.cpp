/*
 * Copies the system file verification result from its signal into a typed record, without deriving
 * one member from another.
 */
#include "signals/SfcResultReader.h"

namespace telvora::signals {

std::optional<SfcResultSignal> readSfcResult(const SignalSet& signals) {
    const model::Signal* signal = signals.find(sfcResultSignalId);
    if (!signal) return std::nullopt;
    SfcResultSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.state = textAt(*raw, "state");
    // The three flags are independent, and false also covers a member that was left out, so
    // healthy being false does not by itself mean that violations were found.
    out.healthy = isTrueAt(*raw, "healthy");
    out.timedOut = isTrueAt(*raw, "timedOut");
    out.integrityViolations = isTrueAt(*raw, "integrityViolations");
    out.exitCode = numberAt(*raw, "exitCode");
    out.durationMs = numberAt(*raw, "durationMs");
    return out;
}

} // namespace telvora::signals

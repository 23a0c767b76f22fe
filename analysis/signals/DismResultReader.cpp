/*
 * Reads one DISM analysis result from raw JSON. The caller passes the signal id, so the quick and
 * the deep check share this code, and fields that one of them does not supply stay absent or
 * empty.
 */
#include "signals/DismResultReader.h"

namespace telvora::signals {

std::optional<DismResultSignal> readDismResult(const SignalSet& signals, const char* signalId) {
    const model::Signal* signal = signals.find(signalId);
    if (!signal) return std::nullopt;
    DismResultSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.state = textAt(*raw, "state");
    out.healthy = isTrueAt(*raw, "healthy");
    out.timedOut = isTrueAt(*raw, "timedOut");
    out.repairable = isTrueAt(*raw, "repairable");
    out.nonRepairable = isTrueAt(*raw, "nonRepairable");
    out.exitCode = numberAt(*raw, "exitCode");
    out.errorCodes = textListAt(*raw, "errorCodes");
    out.durationMs = numberAt(*raw, "durationMs");
    return out;
}

} // namespace telvora::signals

/*
 * Turns the signal stored under pantherAnalysisSignalId into a typed record. The lookup decides
 * between no result and a record, readHeader fills the shared header and hands back the payload,
 * and the members are then read from it one by one.
 */
#include "signals/PantherAnalysisReader.h"

#include "signals/ValueCountList.h"

namespace telvora::signals {

std::optional<PantherAnalysisSignal> readPantherAnalysis(const SignalSet& signals) {
    const model::Signal* signal = signals.find(pantherAnalysisSignalId);
    if (!signal) return std::nullopt;
    PantherAnalysisSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.state = textAt(*raw, "state");
    // The list elements must be objects with a text "value": [{"value":" a "},"b"] gives the
    // single entry "a", because a bare string has no members.
    out.errorCodes = readValueTexts(*raw, "errorCodes");
    out.phases = readValueTexts(*raw, "phases");
    out.operations = readValueTexts(*raw, "operations");
    out.drivers = readValueTexts(*raw, "drivers");
    out.infFiles = readValueTexts(*raw, "infFiles");
    out.driverFailure = isTrueAt(*raw, "driverFailure");
    out.insufficientStorage = isTrueAt(*raw, "insufficientStorage");
    out.compatibilityBlock = isTrueAt(*raw, "compatibilityBlock");
    out.servicingFailure = isTrueAt(*raw, "servicingFailure");
    out.rollbackDetected = isTrueAt(*raw, "rollbackDetected");
    out.failureLineCount = numberAt(*raw, "failureLineCount").value_or(0);
    // Each element adds an entry, even when both texts are absent, and payload order is kept.
    for (const auto& entry : arrayAt(*raw, "analyzedLogs"))
        out.analyzedLogs.push_back({textAt(entry, "path"), textAt(entry, "lastWriteTime")});
    return out;
}

} // namespace telvora::signals

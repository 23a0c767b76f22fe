/*
 * Copies the recent CBS errors from raw JSON into a typed signal, with no judgement of its own. An
 * absent signal gives nullopt, and one without raw data keeps the struct defaults.
 */
#include "signals/CbsRecentErrorsReader.h"

namespace telvora::signals {

std::optional<CbsRecentErrorsSignal> readCbsRecentErrors(const SignalSet& signals) {
    const model::Signal* signal = signals.find(cbsRecentErrorsSignalId);
    if (!signal) return std::nullopt;
    CbsRecentErrorsSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.state = textAt(*raw, "state");
    out.relevantLineCount = numberAt(*raw, "relevantLineCount").value_or(0);
    out.latestRelevantAt = textAt(*raw, "latestRelevantAt");
    // A missing flag reads as false, so false here means "not reported as true" and does not prove
    // that the problem was ruled out.
    out.corruptionIndicators = isTrueAt(*raw, "corruptionIndicators");
    out.repairSourceMissing = isTrueAt(*raw, "repairSourceMissing");
    out.systemFileRepairFailure = isTrueAt(*raw, "systemFileRepairFailure");
    out.recurringErrors = isTrueAt(*raw, "recurringErrors");
    out.errorCodes = readValueCounts(*raw, "errorCodes");
    out.packages = readValueCounts(*raw, "packages");
    out.kbArticles = readValueCounts(*raw, "kbArticles");
    out.affectedFiles = readValueCounts(*raw, "affectedFiles");
    out.recurringSignatures = readValueCounts(*raw, "recurringSignatures");
    return out;
}

} // namespace telvora::signals

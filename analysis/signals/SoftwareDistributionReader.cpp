/*
 * Reads the size, file count and oldest file age of the software distribution signal into a typed
 * record.
 */
#include "signals/SoftwareDistributionReader.h"

namespace telvora::signals {

std::optional<SoftwareDistributionSignal> readSoftwareDistribution(const SignalSet& signals) {
    const model::Signal* signal = signals.find(softwareDistributionSignalId);
    if (!signal) return std::nullopt;
    SoftwareDistributionSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.totalSizeMb = numberAt(*raw, "totalSizeMb").value_or(0);
    out.fileCount = numberAt(*raw, "fileCount").value_or(0);
    // No fallback here, because 0 would claim a brand-new file; size and count do fall back to 0.
    out.oldestFileAgeDays = numberAt(*raw, "oldestFileAgeDays");
    return out;
}

} // namespace telvora::signals

/*
 * Reads processor load, processor details and two lists of top processes from raw JSON. The public
 * function passes readOnce to the signal set, so rules that ask again get the same reading.
 */
#include "signals/CpuLoadReader.h"

namespace telvora::signals {

namespace {

// The key picks the list, so CPU and memory consumers share one conversion. Entries keep their
// input order, which callers rely on for "highest first"; nothing is sorted or filtered here.
std::vector<TopProcess> readProcesses(const json::Value& raw, const char* key) {
    std::vector<TopProcess> out;
    for (const auto& entry : arrayAt(raw, key)) {
        TopProcess process;
        process.id = numberAt(entry, "id");
        process.name = textAt(entry, "name");
        process.cpuSeconds = numberAt(entry, "cpuSeconds");
        process.workingSetMb = numberAt(entry, "workingSetMb");
        out.push_back(std::move(process));
    }
    return out;
}

} // namespace

namespace {

std::optional<CpuLoadSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(cpuLoadSignalId);
    if (!signal) return std::nullopt;
    CpuLoadSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // No fallback is applied: a load of 0 would look like an idle machine.
    out.averageCpuLoad = numberAt(*raw, "averageCpuLoad");
    out.topProcesses = readProcesses(*raw, "topProcesses");
    out.topMemoryProcesses = readProcesses(*raw, "topMemoryProcesses");
    out.processorName = textAt(*raw, "processorName");
    out.physicalCores = numberAt(*raw, "physicalCores");
    out.logicalProcessors = numberAt(*raw, "logicalProcessors");
    out.maxClockMhz = numberAt(*raw, "maxClockMhz");
    return out;
}

} // namespace

const std::optional<CpuLoadSignal>& readCpuLoad(const SignalSet& signals) {
    return signals.remember(readOnce);
}

} // namespace telvora::signals

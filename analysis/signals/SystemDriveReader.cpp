/*
 * Reads the system drive's space figures and the list of fixed volumes from one signal. The public
 * function goes through the set's cache, so readOnce does the parsing on the first request and
 * later callers get a reference to the same record.
 */
#include "signals/SystemDriveReader.h"

namespace telvora::signals {

namespace {

std::optional<SystemDriveSignal> readOnce(const SignalSet& signals) {
    const model::Signal* signal = signals.find(systemDriveSignalId);
    if (!signal) return std::nullopt;
    SystemDriveSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    out.drive = textAt(*raw, "drive").value_or("C:");
    out.freeSpaceGb = numberAt(*raw, "freeSpaceGb").value_or(0);
    // The two percent members are copied under their own names; neither is computed from the other
    // or from the sizes.
    out.freeSpacePercent = numberAt(*raw, "freeSpacePercent");
    out.freePercent = numberAt(*raw, "freePercent");
    out.totalSpaceGb = numberAt(*raw, "totalSpaceGb");
    // Volumes keep payload order, and the one flagged as the system drive is not merged with the
    // figures above.
    for (const auto& entry : arrayAt(*raw, "volumes")) {
        FixedVolume volume;
        volume.drive = textAt(entry, "drive");
        volume.volumeName = textAt(entry, "volumeName");
        volume.isSystemDrive = isTrueAt(entry, "isSystemDrive");
        volume.fileSystem = textAt(entry, "fileSystem");
        volume.totalSpaceGb = numberAt(entry, "totalSpaceGb");
        volume.freeSpaceGb = numberAt(entry, "freeSpaceGb");
        volume.freeSpacePercent = numberAt(entry, "freeSpacePercent");
        out.volumes.push_back(std::move(volume));
    }
    return out;
}

} // namespace

const std::optional<SystemDriveSignal>& readSystemDrive(const SignalSet& signals) {
    // The address of readOnce is the cache key. An empty optional is cached as well, so a missing
    // signal is looked up once, and the reference stays valid as long as the set.
    return signals.remember(readOnce);
}

} // namespace telvora::signals

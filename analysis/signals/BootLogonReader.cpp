/*
 * Converts the raw JSON of the boot and logon signal into typed structs. The newest boot and the
 * list of recent boots go through the same readSample, while contributor events are read in place
 * by the main function. Missing fields do not stop the reading: they stay absent or become 0.
 */
#include "signals/BootLogonReader.h"

namespace telvora::signals {

namespace {

// Reads the full set of fields whatever the entry holds. An entry of recentBoots that carries just
// a time and a boot duration therefore leaves the other durations absent, not 0.
BootSample readSample(const json::Value& entry) {
    BootSample s;
    s.observedAt = textAt(entry, "observedAt");
    s.bootTimeMs = numberAt(entry, "bootTimeMs");
    s.mainPathBootTimeMs = numberAt(entry, "mainPathBootTimeMs");
    s.postBootTimeMs = numberAt(entry, "postBootTimeMs");
    s.interactiveLogonProcessingTimeMs = numberAt(entry, "interactiveLogonProcessingTimeMs");
    s.userProfileProcessingTimeMs = numberAt(entry, "userProfileProcessingTimeMs");
    s.explorerInitTimeMs = numberAt(entry, "explorerInitTimeMs");
    s.otherLogonInitActivityDurationMs = numberAt(entry, "otherLogonInitActivityDurationMs");
    s.driverInitTimeMs = numberAt(entry, "driverInitTimeMs");
    s.devicesInitTimeMs = numberAt(entry, "devicesInitTimeMs");
    s.criticalServicesInitTimeMs = numberAt(entry, "criticalServicesInitTimeMs");
    s.startupAppCount = numberAt(entry, "startupAppCount");
    return s;
}

} // namespace

std::optional<BootLogonSignal> readBootLogon(const SignalSet& signals) {
    const model::Signal* signal = signals.find(bootLogonSignalId);
    if (!signal) return std::nullopt;
    BootLogonSignal out;
    const json::Value* raw = readHeader(*signal, out);
    // The signal exists but has no usable raw data, so the counts stay 0, the lists empty and
    // latest unset.
    if (!raw) return out;
    // Without this check a missing "latest" object could not be told from a sample whose fields
    // are absent.
    if (const json::Value* latest = objectAt(*raw, "latest")) out.latest = readSample(*latest);
    out.slowBootCount = numberAt(*raw, "slowBootCount").value_or(0);
    out.verySlowBootCount = numberAt(*raw, "verySlowBootCount").value_or(0);
    out.slowLogonCount = numberAt(*raw, "slowLogonCount").value_or(0);
    out.medianBootTimeMs = numberAt(*raw, "medianBootTimeMs");
    for (const auto& entry : arrayAt(*raw, "recentBoots"))
        out.recentBoots.push_back(readSample(entry));
    for (const auto& entry : arrayAt(*raw, "contributorEvents")) {
        BootContributor c;
        c.friendlyName = textAt(entry, "friendlyName");
        c.fileName = textAt(entry, "fileName");
        c.eventId = numberAt(entry, "eventId");
        c.degradationTimeMs = numberAt(entry, "degradationTimeMs");
        c.totalTimeMs = numberAt(entry, "totalTimeMs");
        c.observedAt = textAt(entry, "observedAt");
        // The contributor is not used again in this pass, so its strings can be moved instead of
        // copied.
        out.contributorEvents.push_back(std::move(c));
    }
    return out;
}

} // namespace telvora::signals

/*
 * Converts the Defender signal, together with the firewall profiles carried in the same raw data,
 * into typed fields. Switches remain three-valued (on, off or not reported), and versions and
 * dates are kept as text.
 */
#include "signals/DefenderReader.h"

namespace telvora::signals {

std::optional<DefenderSignal> readDefender(const SignalSet& signals) {
    const model::Signal* signal = signals.find(defenderSignalId);
    if (!signal) return std::nullopt;
    DefenderSignal out;
    const json::Value* raw = readHeader(*signal, out);
    if (!raw) return out;
    // boolAt keeps a missing switch absent. Reading it as a plain false would turn "not reported"
    // into "disabled".
    out.enabled = boolAt(*raw, "enabled");
    out.realTimeProtectionEnabled = boolAt(*raw, "realTimeProtectionEnabled");
    // A missing age becomes 0, the same value as signatures updated today, so a test for old
    // signatures does not fire on it.
    out.antivirusSignatureAgeDays = numberAt(*raw, "antivirusSignatureAgeDays").value_or(0);
    out.behaviorMonitorEnabled = boolAt(*raw, "behaviorMonitorEnabled");
    out.ioavProtectionEnabled = boolAt(*raw, "ioavProtectionEnabled");
    out.nisEnabled = boolAt(*raw, "nisEnabled");
    out.antivirusSignatureVersion = textAt(*raw, "antivirusSignatureVersion");
    out.amEngineVersion = textAt(*raw, "amEngineVersion");
    out.amProductVersion = textAt(*raw, "amProductVersion");
    out.antivirusSignatureLastUpdated = textAt(*raw, "antivirusSignatureLastUpdated");
    for (const auto& entry : arrayAt(*raw, "firewallProfiles")) {
        FirewallProfile profile;
        profile.name = textAt(entry, "name");
        profile.enabled = boolAt(entry, "enabled");
        profile.defaultInboundAction = textAt(entry, "defaultInboundAction");
        profile.defaultOutboundAction = textAt(entry, "defaultOutboundAction");
        out.firewallProfiles.push_back(std::move(profile));
    }
    return out;
}

} // namespace telvora::signals

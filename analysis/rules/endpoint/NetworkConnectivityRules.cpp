/*
 * Checks one network signal for two different faults, each with its own rule. Both evaluations use
 * the same connectivity test: when it fails, the first one reports, and when it passes with no DNS
 * server, the second one does. A signal that is absent or lacks raw data yields nothing from
 * either, so at most one of the two diagnoses appears for a given signal set.
 */
#include "pipeline/CorrelationRule.h"
#include "signals/NetworkReader.h"

// Two views of network.basicConnectivity that exclude each other.
namespace telvora::rules {

namespace {

// Both counts must be positive: one active adapter with zero IPv4 configurations counts as no
// connectivity. The two evaluations rely on this shared test to stay disjoint, so a change here
// moves the border for both.
bool hasConnectivity(const signals::NetworkSignal& n) {
    return n.activeAdapterCount > 0 && n.ipv4ConfigurationCount > 0;
}

std::optional<model::Diagnosis> evaluateNoConnectivity(const signals::SignalSet& signals) {
    const auto& network = signals::readNetwork(signals);
    // The raw data check keeps a failed or empty collection, whose counts may say nothing, from
    // being reported as an outage.
    if (!network || !network->hasRawData || hasConnectivity(*network)) return std::nullopt;
    model::Diagnosis d;
    d.id = "diagnosis.network.noBasicConnectivity";
    d.title = "Basic network connectivity is not available";
    d.status = "problem";
    d.severity = "high";
    d.confidence = 90;
    d.summary = "No active network adapter or valid IPv4 configuration was detected.";
    d.probableCause = "The network adapter may be disabled, disconnected, missing a driver, or "
                      "failing to obtain an IP address.";
    d.userImpact = "The PC may not access the network, internet, remote tools, or update services.";
    d.recommendedAction = "Check network adapter status, cable/Wi-Fi connection, DHCP "
                          "configuration, and drivers.";
    d.estimatedFixTime = "5–15 minutes";
    d.relatedSignalIds = {network->id};
    return d;
}

std::optional<model::Diagnosis> evaluateNoDns(const signals::SignalSet& signals) {
    const auto& network = signals::readNetwork(signals);
    // One adapter, one IPv4 configuration and zero DNS servers pass this check and are reported; a
    // single DNS server is enough to end it.
    if (!network || !network->hasRawData || !hasConnectivity(*network) ||
        network->dnsServerCount > 0)
        return std::nullopt;
    model::Diagnosis d;
    d.id = "diagnosis.network.noDnsServers";
    d.title = "No DNS servers are configured";
    d.status = "problem";
    d.severity = "medium";
    d.confidence = 85;
    d.summary = "The PC has network connectivity information but no DNS servers were detected.";
    d.probableCause = "DNS configuration may be missing, DHCP may be incomplete, or adapter "
                      "settings may be incorrect.";
    d.userImpact = "Internet or internal resources may be unreachable by name even if the network "
                   "is connected.";
    d.recommendedAction = "Check DNS configuration and renew the IP configuration if needed.";
    d.estimatedFixTime = "3–8 minutes";
    // This is the only one of the two diagnoses that offers a remediation.
    d.remediationId = "network.renewIpConfiguration";
    d.relatedSignalIds = {network->id};
    return d;
}

} // namespace

pipeline::CorrelationRule noConnectivityRule() {
    return {"rule.network.noConnectivity",
            "No basic network connectivity",
            "Detects missing active adapter or IPv4 configuration.",
            {signals::networkSignalId},
            evaluateNoConnectivity};
}

pipeline::CorrelationRule noDnsRule() {
    return {"rule.network.noDns",
            "No DNS servers configured",
            "Detects missing DNS server configuration.",
            {signals::networkSignalId},
            evaluateNoDns};
}

} // namespace telvora::rules

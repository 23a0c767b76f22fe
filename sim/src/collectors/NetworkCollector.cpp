/*
 * Judges connectivity from the profile's interfaces: it counts the adapters that are up, those
 * among them with a usable IPv4 address, and their DNS entries, then picks the status from the
 * three counts.
 */
#include "collectors/Collectors.h"

#include <algorithm>
#include <string>

namespace telvora::sim {

namespace {

// A link-local (169.254.x.x) or unset address means DHCP failed: no usable configuration.
bool usableIpv4(const Json& entry) {
    // An address may be an object with an "address" field or a bare string; both forms end up in
    // the same test.
    const Json address = entry.is_object() ? entry.value("address", Json()) : entry;
    if (!address.is_string()) return false;
    const std::string text = address.get<std::string>();
    return !text.empty() && text.rfind("169.254.", 0) != 0 && text != "0.0.0.0";
}

} // namespace

std::vector<Reading> collectNetwork(const ScanContext& context) {
    const Json interfaces = context.section("network").value("interfaces", Json::array());
    long long up = 0;
    long long ipv4 = 0;
    long long dns = 0;
    for (const auto& entry : interfaces) {
        if (entry.value("adapterStatus", "") != "Up") continue;
        ++up;
        const Json addresses = entry.value("ipv4Addresses", Json::array());
        // Counts adapters, not addresses: one with two usable addresses adds 1. DNS entries are
        // summed instead, so a server set on two adapters adds 2.
        if (std::any_of(addresses.begin(), addresses.end(), usableIpv4)) ++ipv4;
        dns += static_cast<long long>(entry.value("dnsServers", Json::array()).size());
    }
    Json data = Json::object();
    data["activeAdapterCount"] = up;
    data["ipv4ConfigurationCount"] = ipv4;
    data["dnsServerCount"] = dns;
    data["interfaces"] = interfaces;
    // Tested before DNS, so a machine without a usable address is critical whatever its DNS count.
    if (up == 0 || ipv4 == 0)
        return {
            {"critical", "No active network adapter with an IPv4 configuration was found.", data}};
    if (dns == 0) return {{"warning", "No DNS server is configured.", data}};
    return {{"ok", "The network is connected with IPv4 and DNS configured.", data}};
}

} // namespace telvora::sim

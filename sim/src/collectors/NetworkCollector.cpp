#include "collectors/Collectors.h"

namespace telvora::sim {

std::vector<Reading> collectNetwork(const ScanContext& context) {
    const Json interfaces = context.section("network").value("interfaces", Json::array());
    long long up = 0;
    long long ipv4 = 0;
    long long dns = 0;
    for (const auto& entry : interfaces) {
        if (entry.value("adapterStatus", "") != "Up") continue;
        ++up;
        if (!entry.value("ipv4Addresses", Json::array()).empty()) ++ipv4;
        dns += static_cast<long long>(entry.value("dnsServers", Json::array()).size());
    }
    Json data = Json::object();
    data["activeAdapterCount"] = up;
    data["ipv4ConfigurationCount"] = ipv4;
    data["dnsServerCount"] = dns;
    data["interfaces"] = interfaces;
    if (up == 0 || ipv4 == 0)
        return {
            {"critical", "No active network adapter with an IPv4 configuration was found.", data}};
    if (dns == 0) return {{"warning", "No DNS server is configured.", data}};
    return {{"ok", "The network is connected with IPv4 and DNS configured.", data}};
}

} // namespace telvora::sim

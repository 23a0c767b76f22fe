# Basic network configuration: adapters, IPv4 addresses, gateways and DNS servers.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$commonRoot = Join-Path (Split-Path -Parent $PSScriptRoot) 'common'
. (Join-Path $commonRoot 'TelvoraJson.ps1')
. (Join-Path $commonRoot 'TelvoraRemote.ps1')
. (Join-Path $commonRoot 'TelvoraSignal.ps1')

$probe = {
    $ErrorActionPreference = 'Stop'
    $invariant = [Globalization.CultureInfo]::InvariantCulture
    $configurations = @{}
    foreach ($config in @(Get-CimInstance -ClassName Win32_NetworkAdapterConfiguration)) {
        if ($null -ne $config.InterfaceIndex) { $configurations[[int]$config.InterfaceIndex] = $config }
    }
    $interfaces = @()
    # Every physical adapter, connected or not, and any other adapter that is connected.
    foreach ($adapter in @(Get-CimInstance -ClassName Win32_NetworkAdapter -Filter 'PhysicalAdapter=TRUE OR NetConnectionStatus=2')) {
        $config = $null
        if ($null -ne $adapter.InterfaceIndex -and $configurations.ContainsKey([int]$adapter.InterfaceIndex)) { $config = $configurations[[int]$adapter.InterfaceIndex] }
        $addresses = @(); $gateways = @(); $servers = @()
        $dhcp = $null; $mac = $null; $metric = $null; $description = [string]$adapter.Description
        if ($null -ne $config) {
            $ips = @($config.IPAddress)
            $masks = @($config.IPSubnet)
            for ($i = 0; $i -lt $ips.Count; $i++) {
                $ip = [string]$ips[$i]
                if ($ip -notmatch '^\d+\.\d+\.\d+\.\d+$') { continue }
                $prefix = $null
                if ($i -lt $masks.Count -and [string]$masks[$i] -match '^\d+\.\d+\.\d+\.\d+$') {
                    $bits = 0
                    foreach ($octet in ([string]$masks[$i]).Split('.')) { $bits += ([Convert]::ToString([int]$octet, 2) -replace '0', '').Length }
                    $prefix = $bits
                }
                $addresses += [ordered]@{ address = $ip; prefixLength = $prefix }
            }
            $gateways = @(@($config.DefaultIPGateway) | Where-Object { [string]$_ -match '^\d+\.\d+\.\d+\.\d+$' })
            $servers = @(@($config.DNSServerSearchOrder) | Where-Object { $_ })
            if ($config.DHCPEnabled) { $dhcp = 'Enabled' } else { $dhcp = 'Disabled' }
            if ($config.Description) { $description = [string]$config.Description }
            $metric = $config.IPConnectionMetric
        }
        if ($adapter.MACAddress) { $mac = ([string]$adapter.MACAddress).Replace(':', '-') }
        elseif ($null -ne $config -and $config.MACAddress) { $mac = ([string]$config.MACAddress).Replace(':', '-') }
        $connection = $adapter.NetConnectionStatus
        $status = 'Down'
        if ($connection -eq 2) { $status = 'Up' }
        elseif ($connection -eq 7) { $status = 'Disconnected' }
        elseif ($connection -eq 0) { if ($adapter.NetEnabled -eq $false) { $status = 'Disabled' } else { $status = 'Disconnected' } }
        # Shown as Windows shows link speeds ("866.7 Mbps", "1 Gbps", "0 bps"); the largest value
        # stands for an unknown speed.
        $speed = $null
        if ($null -ne $adapter.Speed -and [double]$adapter.Speed -lt 9.2e18) {
            $bps = [double]$adapter.Speed
            if ($bps -ge 1e9) { $speed = [string]::Format($invariant, '{0:0.#} Gbps', $bps / 1e9) }
            elseif ($bps -ge 1e6) { $speed = [string]::Format($invariant, '{0:0.#} Mbps', $bps / 1e6) }
            elseif ($bps -ge 1e3) { $speed = [string]::Format($invariant, '{0:0.#} Kbps', $bps / 1e3) }
            else { $speed = [string]::Format($invariant, '{0} bps', $bps) }
        }
        $interfaces += [ordered]@{
            interfaceAlias       = [string]$adapter.NetConnectionID
            interfaceDescription = $description
            adapterStatus        = $status
            linkSpeed            = $speed
            dhcp                 = $dhcp
            ipv4Addresses        = @($addresses)
            defaultGateways      = @($gateways)
            dnsServers           = @($servers)
            macAddress           = $mac
            interfaceMetric      = $metric
        }
    }
    [ordered]@{ interfaces = @($interfaces); probeErrors = @() }
}

$interpret = {
    param($facts)
    $interfaces = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'interfaces')
    $active = 0; $ipv4 = 0; $dns = 0
    foreach ($interface in $interfaces) {
        if ((Get-TelvoraValue $interface 'adapterStatus') -ne 'Up') { continue }
        $active++
        # Link-local addresses mean DHCP failed; they are no usable configuration.
        $usable = @((ConvertTo-TelvoraList (Get-TelvoraValue $interface 'ipv4Addresses')) | Where-Object {
            $address = [string](Get-TelvoraValue $_ 'address' '')
            $address -and -not $address.StartsWith('169.254.') -and $address -ne '0.0.0.0'
        })
        if ($usable.Count -gt 0) { $ipv4++ }
        $dns += (ConvertTo-TelvoraList (Get-TelvoraValue $interface 'dnsServers')).Count
    }
    $rawData = [ordered]@{ activeAdapterCount = $active; ipv4ConfigurationCount = $ipv4; dnsServerCount = $dns; interfaces = $interfaces }
    $status = 'ok'
    $description = "$active active adapter(s), $ipv4 with IPv4 configuration, $dns DNS server(s)."
    if ($active -eq 0 -or $ipv4 -eq 0) { $status = 'critical' } elseif ($dns -eq 0) { $status = 'warning' }
    New-TelvoraSignal -Id 'network.basicConnectivity' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'network' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

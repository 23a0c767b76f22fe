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
    $adapters = @{}
    foreach ($adapter in @(Get-CimInstance -ClassName Win32_NetworkAdapter -Filter 'PhysicalAdapter=TRUE OR NetConnectionStatus=2')) {
        $adapters[[int]$adapter.InterfaceIndex] = $adapter
    }
    $interfaces = @()
    foreach ($config in @(Get-CimInstance -ClassName Win32_NetworkAdapterConfiguration -Filter 'IPEnabled=TRUE')) {
        $adapter = $null
        if ($adapters.ContainsKey([int]$config.InterfaceIndex)) { $adapter = $adapters[[int]$config.InterfaceIndex] }
        $addresses = @()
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
        $status = 'Unknown'; $alias = $null; $speed = $null
        if ($null -ne $adapter) {
            $alias = [string]$adapter.NetConnectionID
            $connection = [int]$adapter.NetConnectionStatus
            if ($connection -eq 2) { $status = 'Up' } elseif ($connection -eq 0 -or $connection -eq 7) { $status = 'Disconnected' } else { $status = 'Down' }
            if ($adapter.Speed) { $speed = ('{0} Mbps' -f [math]::Round([double]$adapter.Speed / 1000000)) }
        }
        $interfaces += [ordered]@{
            interfaceAlias       = $alias
            interfaceDescription = [string]$config.Description
            adapterStatus        = $status
            linkSpeed            = $speed
            dhcp                 = $(if ($config.DHCPEnabled) { 'Enabled' } else { 'Disabled' })
            ipv4Addresses        = @($addresses)
            defaultGateways      = @(@($config.DefaultIPGateway) | Where-Object { $_ -match '^\d+\.\d+\.\d+\.\d+$' })
            dnsServers           = @(@($config.DNSServerSearchOrder) | Where-Object { $_ })
            macAddress           = [string]$config.MACAddress
            interfaceMetric      = $config.IPConnectionMetric
        }
    }
    [ordered]@{ interfaces = @($interfaces); probeErrors = @() }
}

$interpret = {
    param($facts)
    $interfaces = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'interfaces')
    $active = 0; $ipv4 = 0; $dns = @{}
    foreach ($interface in $interfaces) {
        if ((Get-TelvoraValue $interface 'adapterStatus') -ne 'Up') { continue }
        $active++
        # Link-local addresses mean DHCP failed; they are no usable configuration.
        $usable = @((ConvertTo-TelvoraList (Get-TelvoraValue $interface 'ipv4Addresses')) | Where-Object {
            $address = [string](Get-TelvoraValue $_ 'address' '')
            $address -and -not $address.StartsWith('169.254.') -and $address -ne '0.0.0.0'
        })
        if ($usable.Count -gt 0) { $ipv4++ }
        foreach ($server in (ConvertTo-TelvoraList (Get-TelvoraValue $interface 'dnsServers'))) { $dns[[string]$server] = $true }
    }
    $rawData = [ordered]@{ activeAdapterCount = $active; ipv4ConfigurationCount = $ipv4; dnsServerCount = $dns.Count; interfaces = $interfaces }
    $status = 'ok'
    $description = "$active active adapter(s), $ipv4 with IPv4 configuration, $($dns.Count) DNS server(s)."
    if ($active -eq 0 -or $ipv4 -eq 0) { $status = 'critical' } elseif ($dns.Count -eq 0) { $status = 'warning' }
    New-TelvoraSignal -Id 'network.basicConnectivity' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'network' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# The network adapters of the stand-in machine (Win32_NetworkAdapter) and their IP settings
# (Win32_NetworkAdapterConfiguration), one pair per interface of the profile, in its order, plus
# the disconnected virtual miniport every Windows installation has.
function ConvertFrom-StandInLinkSpeed {
    # "866.7 Mbps" as Windows shows it, back to bits per second.
    param([AllowNull()][string]$Text)
    if ($Text -notmatch '^\s*([\d.]+)\s*([KMG]?)bps\s*$') { return $null }
    $scale = @{ '' = 1; 'K' = 1e3; 'M' = 1e6; 'G' = 1e9 }[$Matches[2].ToUpperInvariant()]
    return [uint64][math]::Round([double]::Parse($Matches[1], [Globalization.CultureInfo]::InvariantCulture) * $scale)
}

function ConvertTo-StandInSubnetMask {
    param([int]$PrefixLength)
    $bits = ('1' * $PrefixLength).PadRight(32, '0')
    return (0..3 | ForEach-Object { [Convert]::ToInt32($bits.Substring($_ * 8, 8), 2) }) -join '.'
}

function Get-StandInNetworkInterface {
    # Interface index 11, 12, ... in the profile's order; the miniport comes last.
    param($Machine)
    $index = 11
    foreach ($interface in @($Machine.model.network.interfaces | Where-Object { $null -ne $_ })) {
        @{ index = $index; model = $interface }
        $index++
    }
}

Register-StandInCimClass -ClassName 'Win32_NetworkAdapter' -Instances {
    param($Machine)
    foreach ($entry in @(Get-StandInNetworkInterface $Machine)) {
        $interface = $entry.model
        $status = [string]$interface.adapterStatus
        $connection = [uint16]7
        if ($status -eq 'Up') { $connection = [uint16]2 } elseif ($status -eq 'Disabled') { $connection = [uint16]0 }
        @{
            DeviceID            = [string]($entry.index - 10)
            Index               = [uint32]($entry.index - 10)
            InterfaceIndex      = [uint32]$entry.index
            Name                = [string]$interface.interfaceDescription
            Description         = [string]$interface.interfaceDescription
            NetConnectionID     = [string]$interface.interfaceAlias
            NetConnectionStatus = $connection
            NetEnabled          = ($status -ne 'Disabled')
            PhysicalAdapter     = $true
            MACAddress          = ([string]$interface.macAddress).Replace('-', ':')
            Speed               = (ConvertFrom-StandInLinkSpeed $interface.linkSpeed)
        }
    }
    @{
        DeviceID = '80'; Index = [uint32]80; InterfaceIndex = [uint32]90; Name = 'WAN Miniport (IP)'; Description = 'WAN Miniport (IP)'
        NetConnectionID = $null; NetConnectionStatus = $null; NetEnabled = $null; PhysicalAdapter = $false; MACAddress = $null; Speed = $null
    }
}

Register-StandInCimClass -ClassName 'Win32_NetworkAdapterConfiguration' -Instances {
    param($Machine)
    foreach ($entry in @(Get-StandInNetworkInterface $Machine)) {
        $interface = $entry.model
        $addresses = @(); $masks = @()
        foreach ($address in @($interface.ipv4Addresses | Where-Object { $null -ne $_ })) {
            if ($address -is [string]) { $addresses += $address; $masks += '255.255.255.0'; continue }
            $addresses += [string]$address.address
            $length = 24
            if ($null -ne $address.prefixLength) { $length = [int]$address.prefixLength }
            $masks += (ConvertTo-StandInSubnetMask $length)
        }
        # Windows lists the IPv6 link-local address after the IPv4 ones, its prefix as a number.
        $enabled = ($addresses.Count -gt 0)
        if ($enabled) { $addresses += 'fe80::' + (($entry.index * 4099) % 65536).ToString('x') + ':1c2e:77ff:fe0a:' + $entry.index.ToString('x'); $masks += '64' }
        $gateways = @($interface.defaultGateways | Where-Object { $null -ne $_ } | ForEach-Object { [string]$_ })
        $servers = @($interface.dnsServers | Where-Object { $null -ne $_ } | ForEach-Object { [string]$_ })
        $configuration = @{
            Index                = [uint32]($entry.index - 10)
            InterfaceIndex       = [uint32]$entry.index
            Description          = [string]$interface.interfaceDescription
            IPEnabled            = $enabled
            DHCPEnabled          = ([string]$interface.dhcp -eq 'Enabled')
            MACAddress           = ([string]$interface.macAddress).Replace('-', ':')
            IPConnectionMetric   = $null
            IPAddress            = $null
            IPSubnet             = $null
            DefaultIPGateway     = $null
            DNSServerSearchOrder = $null
        }
        # Unset lists are null, not empty, in Windows' answers.
        if ($null -ne $interface.interfaceMetric) { $configuration.IPConnectionMetric = [uint32]$interface.interfaceMetric }
        if ($addresses.Count -gt 0) { $configuration.IPAddress = [string[]]$addresses; $configuration.IPSubnet = [string[]]$masks }
        if ($gateways.Count -gt 0) { $configuration.DefaultIPGateway = [string[]]$gateways }
        if ($servers.Count -gt 0) { $configuration.DNSServerSearchOrder = [string[]]$servers }
        $configuration
    }
    @{ Index = [uint32]80; InterfaceIndex = [uint32]90; Description = 'WAN Miniport (IP)'; IPEnabled = $false; DHCPEnabled = $false; MACAddress = $null; IPConnectionMetric = $null; IPAddress = $null; IPSubnet = $null; DefaultIPGateway = $null; DNSServerSearchOrder = $null }
}

# The stand-in machine's firewall profiles (machine/Firewall.ps1).
function Get-NetFirewallProfile {
    [CmdletBinding()]
    param([Parameter(Position = 0)][Alias('Profile')][string[]]$Name, [switch]$All, [string]$PolicyStore, [Alias('Session')] $CimSession)
    Assert-StandInAnswer -Subject @('Get-NetFirewallProfile')
    foreach ($firewallProfile in @(Get-StandInCimAnswer -ClassName 'MSFT_NetFirewallProfile' -Namespace 'root\StandardCimv2')) {
        if ($Name -and -not ($Name | Where-Object { $_ -ieq 'Any' -or $_ -ieq [string]$firewallProfile.Name })) { continue }
        $firewallProfile
    }
}

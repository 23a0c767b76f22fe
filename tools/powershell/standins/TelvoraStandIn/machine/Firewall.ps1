# The firewall of the stand-in machine: its three profiles, MSFT_NetFirewallProfile in
# root\StandardCimv2, as Get-NetFirewallProfile answers them.
function Get-StandInFirewallProfile {
    param([Parameter(Mandatory = $true)] $Machine)
    $defender = $Machine.model['defender']
    $profiles = @()
    if ($null -ne $defender -and $defender.Contains('firewallProfiles')) { $profiles = @($defender.firewallProfiles | Where-Object { $null -ne $_ }) }
    foreach ($firewallProfile in $profiles) {
        # Enabled and the actions are enumerations on Windows; their text is what scripts compare.
        [ordered]@{
            Name                            = [string]$firewallProfile.name
            Profile                         = [string]$firewallProfile.name
            Enabled                         = $(if ($firewallProfile.enabled) { 'True' } else { 'False' })
            DefaultInboundAction            = $(if ($firewallProfile.defaultInboundAction) { [string]$firewallProfile.defaultInboundAction } else { 'NotConfigured' })
            DefaultOutboundAction           = $(if ($firewallProfile.defaultOutboundAction) { [string]$firewallProfile.defaultOutboundAction } else { 'NotConfigured' })
            AllowInboundRules               = 'NotConfigured'
            AllowLocalFirewallRules         = 'NotConfigured'
            NotifyOnListen                  = 'False'
            LogFileName                     = '%systemroot%\system32\LogFiles\Firewall\pfirewall.log'
            LogMaxSizeKilobytes             = [uint32]4096
            LogAllowed                      = 'False'
            LogBlocked                      = 'False'
        }
    }
}

Register-StandInCimClass -ClassName 'MSFT_NetFirewallProfile' -Namespace 'root\StandardCimv2' -Instances {
    param($Machine)
    Get-StandInFirewallProfile -Machine $Machine
}

# Microsoft Defender antivirus state and the firewall profiles.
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
    $errors = @()
    function ConvertTo-ProbeTime($value) {
        if ($null -eq $value) { return $null }
        try { return ([datetime]$value).ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture) } catch { return $null }
    }
    $defender = $null
    try { $defender = Get-MpComputerStatus } catch { $errors += @{ area = 'Microsoft Defender'; message = $_.Exception.Message } }
    $profiles = @()
    $firewallRead = $false
    try {
        foreach ($firewallProfile in @(Get-NetFirewallProfile)) {
            $profiles += [ordered]@{
                name                  = [string]$firewallProfile.Name
                enabled               = ([string]$firewallProfile.Enabled -eq 'True')
                defaultInboundAction  = [string]$firewallProfile.DefaultInboundAction
                defaultOutboundAction = [string]$firewallProfile.DefaultOutboundAction
            }
        }
        $firewallRead = $true
    } catch { $errors += @{ area = 'Firewall'; message = $_.Exception.Message } }
    $facts = [ordered]@{ defenderAvailable = ($null -ne $defender); firewallProfiles = @($profiles); firewallRead = $firewallRead; probeErrors = @($errors) }
    if ($null -ne $defender) {
        $facts.enabled = [bool]$defender.AntivirusEnabled
        $facts.realTimeProtectionEnabled = [bool]$defender.RealTimeProtectionEnabled
        $facts.antivirusSignatureAgeDays = [int]$defender.AntivirusSignatureAge
        $facts.behaviorMonitorEnabled = [bool]$defender.BehaviorMonitorEnabled
        $facts.ioavProtectionEnabled = [bool]$defender.IoavProtectionEnabled
        $facts.nisEnabled = [bool]$defender.NISEnabled
        $facts.antivirusSignatureVersion = [string]$defender.AntivirusSignatureVersion
        $facts.amEngineVersion = [string]$defender.AMEngineVersion
        $facts.amProductVersion = [string]$defender.AMProductVersion
        $facts.antivirusSignatureLastUpdated = ConvertTo-ProbeTime $defender.AntivirusSignatureLastUpdated
    }
    $facts
}

$interpret = {
    param($facts)
    $profiles = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'firewallProfiles')
    if (-not (Get-TelvoraValue $facts 'defenderAvailable' $false)) {
        if ($profiles.Count -eq 0 -and -not (Get-TelvoraValue $facts 'firewallRead' $true)) {
            # Neither source answered: an empty list of firewall profiles would read as a fact.
            return (New-TelvoraUnknownSignal -Id 'security.defender.status' -Reason 'Neither the Microsoft Defender status nor the firewall profiles could be read.')
        }
        return (New-TelvoraSignal -Id 'security.defender.status' -Status 'unknown' -Description 'The Microsoft Defender status could not be read; another security product may be in charge.' -RawData ([ordered]@{ firewallProfiles = $profiles }))
    }
    $rawData = [ordered]@{}
    foreach ($name in @('enabled', 'realTimeProtectionEnabled', 'antivirusSignatureAgeDays', 'behaviorMonitorEnabled', 'ioavProtectionEnabled', 'nisEnabled', 'antivirusSignatureVersion', 'amEngineVersion', 'amProductVersion', 'antivirusSignatureLastUpdated')) {
        $rawData[$name] = Get-TelvoraValue $facts $name
    }
    $rawData.firewallProfiles = $profiles
    $status = 'ok'
    $description = 'Microsoft Defender is enabled with real-time protection and current signatures.'
    if ($rawData.enabled -eq $false -or $rawData.realTimeProtectionEnabled -eq $false) {
        $status = 'critical'; $description = 'Microsoft Defender antivirus or its real-time protection is turned off.'
    } elseif ([int](Get-TelvoraValue $rawData 'antivirusSignatureAgeDays' 0) -ge 7) {
        $status = 'warning'; $description = "Microsoft Defender signatures are $($rawData.antivirusSignatureAgeDays) days old."
    }
    New-TelvoraSignal -Id 'security.defender.status' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'security' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# State and start mode of the Windows services the system cannot do without.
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
    # Services that must not be missing or disabled; those that start automatically must run.
    $critical = @('wuauserv', 'BITS', 'CryptSvc', 'Dnscache', 'Dhcp', 'EventLog', 'WinDefend', 'mpssvc', 'RpcSs', 'Winmgmt', 'LanmanWorkstation', 'Schedule', 'BFE', 'RpcEptMapper', 'DcomLaunch', 'SamSs', 'UsoSvc', 'WaaSMedicSvc')
    # Start types as the Service Control Manager names them, not WMI's abbreviation.
    $startTypes = @{ 'Auto' = 'Automatic' }
    $entries = @()
    foreach ($name in $critical) {
        $service = Get-CimInstance -ClassName Win32_Service -Filter "Name='$name'"
        if ($null -eq $service) {
            $entries += [ordered]@{ name = $name; displayName = $name; status = 'NotFound'; startType = $null; needsAttention = $true }
            continue
        }
        $startMode = [string]$service.StartMode
        $startType = $startMode
        if ($startTypes.ContainsKey($startMode)) { $startType = $startTypes[$startMode] }
        $state = [string]$service.State
        $attention = ($startMode -eq 'Disabled') -or ($startMode -eq 'Auto' -and $state -ne 'Running')
        $entries += [ordered]@{ name = [string]$service.Name; displayName = [string]$service.DisplayName; status = $state; startType = $startType; needsAttention = $attention }
    }
    [ordered]@{ services = @($entries); probeErrors = @() }
}

$interpret = {
    param($facts)
    $services = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'services')
    $flagged = @($services | Where-Object { Get-TelvoraValue $_ 'needsAttention' $false })
    $problemCount = $flagged.Count
    $status = 'ok'
    $description = 'Every critical Windows service is present and configured as expected.'
    # One service out of line is a warning; several at once is critical.
    if ($problemCount -ge 2) {
        $status = 'critical'
    } elseif ($problemCount -gt 0) {
        $status = 'warning'
    }
    if ($problemCount -gt 0) {
        $names = @($flagged | ForEach-Object { [string](Get-TelvoraValue $_ 'name') })
        $description = 'Critical services needing attention: ' + ($names -join ', ') + '.'
    }
    New-TelvoraSignal -Id 'services.critical.status' -Status $status -Description $description -RawData ([ordered]@{ problemCount = $problemCount; services = $services })
}

$result = Invoke-TelvoraCollector -Collector 'services' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# The services Windows Update depends on, one signal each.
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
    $build = 0
    try { $build = [int](Get-CimInstance -ClassName Win32_OperatingSystem).BuildNumber } catch { }
    $entries = @()
    # UsoSvc exists from build 14393 and WaaSMedicSvc from build 17134; older systems lack them legitimately.
    $required = @{ 'wuauserv' = 0; 'bits' = 0; 'cryptsvc' = 0; 'UsoSvc' = 14393; 'WaaSMedicSvc' = 17134 }
    foreach ($name in @('wuauserv', 'bits', 'cryptsvc', 'UsoSvc', 'WaaSMedicSvc')) {
        $service = Get-CimInstance -ClassName Win32_Service -Filter "Name='$name'"
        $entry = [ordered]@{ serviceName = $name; displayName = $null; exists = ($null -ne $service); mustExist = ($build -ge $required[$name]); disabled = $false; startMode = $null; state = $null }
        if ($null -eq $service) {
            # Absent rather than null: readers then fall back to the signal's own name.
            $entry.Remove('displayName')
        } else {
            $entry.serviceName = [string]$service.Name
            $entry.displayName = [string]$service.DisplayName
            $entry.startMode = [string]$service.StartMode
            $entry.state = [string]$service.State
            $entry.disabled = ([string]$service.StartMode -eq 'Disabled')
        }
        $entries += $entry
    }
    [ordered]@{ services = @($entries); probeErrors = @() }
}

$interpret = {
    param($facts)
    $signals = @()
    $byName = @{}
    foreach ($entry in (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'services'))) { $byName[[string](Get-TelvoraValue $entry 'serviceName')] = $entry }
    foreach ($name in @('wuauserv', 'bits', 'cryptsvc', 'UsoSvc', 'WaaSMedicSvc')) {
        $id = "windowsUpdate.service.$name"
        if (-not $byName.ContainsKey($name)) {
            $signals += (New-TelvoraUnknownSignal -Id $id -Reason "The state of the $name service could not be read.")
            continue
        }
        $entry = $byName[$name]
        $rawData = [ordered]@{}
        foreach ($field in @('serviceName', 'displayName', 'exists', 'mustExist', 'disabled', 'startMode', 'state')) {
            if ($field -eq 'displayName' -and $null -eq (Get-TelvoraValue $entry $field)) { continue }
            $rawData[$field] = Get-TelvoraValue $entry $field
        }
        $label = [string](Get-TelvoraValue $entry 'displayName' $name)
        if (-not $rawData.exists) {
            if ($rawData.mustExist) {
                $signals += (New-TelvoraSignal -Id $id -Status 'critical' -Description "The $name service is missing." -RawData $rawData)
            } else {
                $signals += (New-TelvoraSignal -Id $id -Status 'ok' -Description "The $name service is not part of this Windows version." -RawData $rawData)
            }
        } elseif ($rawData.disabled) {
            $signals += (New-TelvoraSignal -Id $id -Status 'warning' -Name $label -Description "$label is disabled." -RawData $rawData)
        } else {
            $signals += (New-TelvoraSignal -Id $id -Status 'ok' -Name $label -Description "$label is $($rawData.state) with start mode $($rawData.startMode)." -RawData $rawData)
        }
    }
    $signals
}

$result = Invoke-TelvoraCollector -Collector 'windows-update-services' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

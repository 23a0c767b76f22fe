# Present Plug and Play devices that do not report a working state.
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
    $entities = @(Get-CimInstance -ClassName Win32_PnPEntity)
    $problems = @()
    foreach ($device in $entities) {
        $code = [int]$device.ConfigManagerErrorCode
        # 45 means the device is not connected, which is no fault of a present device.
        if ($code -eq 0 -or $code -eq 45) { continue }
        $problems += [ordered]@{
            name                   = [string]$device.Name
            class                  = [string]$device.PNPClass
            manufacturer           = [string]$device.Manufacturer
            service                = [string]$device.Service
            status                 = [string]$device.Status
            instanceId             = [string]$device.PNPDeviceID
            configManagerErrorCode = $code
        }
    }
    [ordered]@{ presentDeviceCount = $entities.Count; devices = @($problems); probeErrors = @() }
}

$interpret = {
    param($facts)
    $devices = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'devices')
    $count = $devices.Count
    $status = 'ok'
    $description = 'Every present device reports that it is working.'
    if ($count -ge 3) { $status = 'critical' } elseif ($count -gt 0) { $status = 'warning' }
    if ($count -gt 0) { $description = "$count device(s) report a problem; the first is $(Get-TelvoraValue $devices[0] 'name' 'an unnamed device')." }
    $rawData = [ordered]@{ presentDeviceCount = (Get-TelvoraValue $facts 'presentDeviceCount' 0); problemCount = $count; devices = $devices }
    New-TelvoraSignal -Id 'devices.problemDevices' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'devices' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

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
        # 22 is a device the user disabled, a choice rather than a fault; 45 a device that is not
        # connected, which is no fault of a present device.
        if ($code -eq 0 -or $code -eq 22 -or $code -eq 45) { continue }
        # Properties Windows leaves empty stay null rather than become empty texts.
        $problems += [ordered]@{
            name                   = $device.Name
            class                  = $device.PNPClass
            manufacturer           = $device.Manufacturer
            service                = $device.Service
            status                 = $device.Status
            instanceId             = $device.PNPDeviceID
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
    if ($count -gt 0) { $status = 'warning' }
    if ($count -gt 0) { $description = "$count device(s) report a problem; the first is $(Get-TelvoraValue $devices[0] 'name' 'an unnamed device')." }
    $rawData = [ordered]@{ presentDeviceCount = (Get-TelvoraValue $facts 'presentDeviceCount' 0); problemCount = $count; devices = $devices }
    New-TelvoraSignal -Id 'devices.problemDevices' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'devices' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

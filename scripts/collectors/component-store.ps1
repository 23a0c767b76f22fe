# Component Store state as the servicing API reports it (CheckHealth).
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
    $clock = [System.Diagnostics.Stopwatch]::StartNew()
    # The servicing API answers with a language-independent state; it needs an elevated session.
    $image = Repair-WindowsImage -Online -CheckHealth -NoRestart
    [ordered]@{ imageHealthState = [string]$image.ImageHealthState; durationMs = [math]::Round($clock.Elapsed.TotalMilliseconds); probeErrors = @() }
}

$interpret = {
    param($facts)
    $stateText = [string](Get-TelvoraValue $facts 'imageHealthState' '')
    $state = 'unknown'
    if ($stateText -eq 'Healthy') { $state = 'healthy' }
    elseif ($stateText -eq 'Repairable') { $state = 'repairable' }
    elseif ($stateText -eq 'NonRepairable') { $state = 'nonRepairable' }
    $rawData = [ordered]@{ state = $state; imageHealthState = $stateText; command = 'CheckHealth'; durationMs = (Get-TelvoraValue $facts 'durationMs') }
    $status = 'unknown'; $description = 'The Component Store state could not be determined.'
    if ($state -eq 'healthy') { $status = 'ok'; $description = 'No Component Store corruption is reported.' }
    elseif ($state -eq 'repairable') { $status = 'critical'; $description = 'The Component Store is corrupted but can be repaired.' }
    elseif ($state -eq 'nonRepairable') { $status = 'critical'; $description = 'The Component Store is corrupted and cannot be repaired automatically.' }
    New-TelvoraSignal -Id 'componentStore.health' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'component-store' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

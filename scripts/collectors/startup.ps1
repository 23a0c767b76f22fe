# Applications registered to start with Windows.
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
    $items = @()
    foreach ($command in @(Get-CimInstance -ClassName Win32_StartupCommand)) {
        $items += [ordered]@{ name = [string]$command.Name; command = [string]$command.Command; location = [string]$command.Location; user = [string]$command.User }
    }
    [ordered]@{ items = @($items); probeErrors = @() }
}

$interpret = {
    param($facts)
    $items = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'items')
    $count = $items.Count
    $status = 'ok'
    if ($count -ge 15) { $status = 'warning' }
    New-TelvoraSignal -Id 'startup.items.count' -Status $status -Description "$count application(s) start automatically with Windows." -RawData ([ordered]@{ count = $count; items = $items })
}

$result = Invoke-TelvoraCollector -Collector 'startup' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

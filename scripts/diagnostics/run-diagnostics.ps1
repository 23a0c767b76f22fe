# Runs every standalone diagnostic check and prints their results in one document. No host command
# starts it; it is kept for support staff who want the quick checks without a full scan.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'

$scriptsRoot = Split-Path -Parent $PSScriptRoot
. (Join-Path $scriptsRoot 'common\TelvoraJson.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraRemote.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraSignal.ps1')
. (Join-Path $PSScriptRoot 'common\New-DiagnosticResult.ps1')
. (Join-Path $PSScriptRoot 'common\Test-WindowsService.ps1')

$checks = @('critical-services', 'defender', 'event-viewer', 'network', 'startup-apps', 'storage', 'system-health', 'windows-update')
$global:TelvoraDiagnosticMode = 'object'
$results = @()
foreach ($check in $checks) {
    try {
        $results += @(& (Join-Path $PSScriptRoot "$check.ps1") -TargetComputerName $TargetComputerName)
    } catch {
        $results += (New-DiagnosticResult -Check $check -Status 'unknown' -Summary ('The check could not run: ' + (Get-TelvoraFailureMessage $_)))
    }
}
Write-TelvoraDocument -Document ([ordered]@{
    schemaVersion = '1.0'
    computerName  = (Get-TelvoraNormalizedTarget $TargetComputerName)
    collectedAt   = (Get-TelvoraTimestamp)
    results       = @($results)
})
exit 0

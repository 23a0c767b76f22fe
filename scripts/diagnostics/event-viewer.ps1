# Standalone check: critical and error events of the System log in the last day.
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

$result = Invoke-DiagnosticCheck -Check 'event-viewer' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock {
        $counts = @{ critical = 0; error = 0 }
        try { $counts.critical = @(Get-WinEvent -FilterHashtable @{ LogName = 'System'; Level = 1; StartTime = (Get-Date).AddDays(-1) } -MaxEvents 500 -ErrorAction Stop).Count } catch { if ($_.FullyQualifiedErrorId -notmatch 'NoMatchingEventsFound') { throw } }
        try { $counts.error = @(Get-WinEvent -FilterHashtable @{ LogName = 'System'; Level = 2; StartTime = (Get-Date).AddDays(-1) } -MaxEvents 500 -ErrorAction Stop).Count } catch { if ($_.FullyQualifiedErrorId -notmatch 'NoMatchingEventsFound') { throw } }
        $counts
    }
    $critical = [int](Get-TelvoraValue $facts 'critical' 0)
    $errors = [int](Get-TelvoraValue $facts 'error' 0)
    $details = [ordered]@{ criticalCount = $critical; errorCount = $errors }
    if ($critical -gt 0) { New-DiagnosticResult -Check 'event-viewer' -Status 'fail' -Summary "$critical critical event(s) in the last day." -Details $details }
    elseif ($errors -ge 10) { New-DiagnosticResult -Check 'event-viewer' -Status 'warn' -Summary "$errors error event(s) in the last day." -Details $details }
    else { New-DiagnosticResult -Check 'event-viewer' -Status 'pass' -Summary 'No critical event and few errors in the last day.' -Details $details }
}

Publish-DiagnosticResult -Result $result

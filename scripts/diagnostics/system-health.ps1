# Standalone check: uptime and physical memory pressure.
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

$result = Invoke-DiagnosticCheck -Check 'system-health' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock {
        $os = Get-CimInstance -ClassName Win32_OperatingSystem
        @{ uptimeDays = [math]::Floor(((Get-Date) - $os.LastBootUpTime).TotalDays); total = [double]$os.TotalVisibleMemorySize; free = [double]$os.FreePhysicalMemory }
    }
    $total = [double](Get-TelvoraValue $facts 'total' 0)
    $memory = $null
    if ($total -gt 0) { $memory = [math]::Round(($total - [double](Get-TelvoraValue $facts 'free' 0)) / $total * 100, 1) }
    $details = [ordered]@{ uptimeDays = (Get-TelvoraValue $facts 'uptimeDays'); memoryUsagePercent = $memory }
    if ($null -ne $memory -and $memory -ge 95) { New-DiagnosticResult -Check 'system-health' -Status 'fail' -Summary "Memory usage is $memory%." -Details $details }
    elseif (($null -ne $memory -and $memory -ge 85) -or $details.uptimeDays -ge 14) { New-DiagnosticResult -Check 'system-health' -Status 'warn' -Summary "Uptime $($details.uptimeDays) days, memory usage $memory%." -Details $details }
    else { New-DiagnosticResult -Check 'system-health' -Status 'pass' -Summary "Uptime $($details.uptimeDays) days, memory usage $memory%." -Details $details }
}

Publish-DiagnosticResult -Result $result

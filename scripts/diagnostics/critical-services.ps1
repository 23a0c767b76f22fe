# Standalone check: the critical Windows services are present, enabled and, where they should, running.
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

$result = Invoke-DiagnosticCheck -Check 'critical-services' -Body {
    $checks = @()
    foreach ($name in @('EventLog', 'RpcSs', 'Dhcp', 'Dnscache', 'CryptSvc', 'Winmgmt')) { $checks += (Test-WindowsService -TargetComputerName $TargetComputerName -Name $name -MustRun) }
    foreach ($name in @('wuauserv', 'BITS')) { $checks += (Test-WindowsService -TargetComputerName $TargetComputerName -Name $name) }
    $unhealthy = @($checks | Where-Object { -not $_.healthy })
    if ($unhealthy.Count -eq 0) { New-DiagnosticResult -Check 'critical-services' -Status 'pass' -Summary 'Every critical service is healthy.' -Details $checks }
    else { New-DiagnosticResult -Check 'critical-services' -Status 'fail' -Summary ('Services needing attention: ' + (@($unhealthy | ForEach-Object { $_.name }) -join ', ') + '.') -Details $checks }
}

Publish-DiagnosticResult -Result $result

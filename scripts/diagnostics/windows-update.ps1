# Standalone check: the Windows Update services are present and not disabled.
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

$result = Invoke-DiagnosticCheck -Check 'windows-update' -Body {
    $checks = @()
    foreach ($name in @('wuauserv', 'bits', 'cryptsvc')) { $checks += (Test-WindowsService -TargetComputerName $TargetComputerName -Name $name) }
    $unhealthy = @($checks | Where-Object { -not $_.healthy })
    if ($unhealthy.Count -eq 0) { New-DiagnosticResult -Check 'windows-update' -Status 'pass' -Summary 'The Windows Update services are present and enabled.' -Details $checks }
    else { New-DiagnosticResult -Check 'windows-update' -Status 'fail' -Summary ('Missing or disabled: ' + (@($unhealthy | ForEach-Object { $_.name }) -join ', ') + '.') -Details $checks }
}

Publish-DiagnosticResult -Result $result

# Standalone check: how many applications start with Windows.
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

$result = Invoke-DiagnosticCheck -Check 'startup-apps' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock { @{ count = @(Get-CimInstance -ClassName Win32_StartupCommand).Count } }
    $count = [int](Get-TelvoraValue $facts 'count' 0)
    $details = [ordered]@{ count = $count }
    if ($count -ge 25) { New-DiagnosticResult -Check 'startup-apps' -Status 'fail' -Summary "$count applications start with Windows." -Details $details }
    elseif ($count -ge 15) { New-DiagnosticResult -Check 'startup-apps' -Status 'warn' -Summary "$count applications start with Windows." -Details $details }
    else { New-DiagnosticResult -Check 'startup-apps' -Status 'pass' -Summary "$count applications start with Windows." -Details $details }
}

Publish-DiagnosticResult -Result $result

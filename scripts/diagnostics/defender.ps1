# Standalone check: Microsoft Defender protection and signature age.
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

$result = Invoke-DiagnosticCheck -Check 'defender' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock {
        $status = Get-MpComputerStatus
        @{ enabled = [bool]$status.AntivirusEnabled; realTime = [bool]$status.RealTimeProtectionEnabled; signatureAgeDays = [int]$status.AntivirusSignatureAge }
    }
    $details = [ordered]@{ enabled = (Get-TelvoraValue $facts 'enabled'); realTimeProtectionEnabled = (Get-TelvoraValue $facts 'realTime'); signatureAgeDays = (Get-TelvoraValue $facts 'signatureAgeDays') }
    if (-not $details.enabled -or -not $details.realTimeProtectionEnabled) { New-DiagnosticResult -Check 'defender' -Status 'fail' -Summary 'Antivirus or real-time protection is off.' -Details $details }
    elseif ($details.signatureAgeDays -ge 7) { New-DiagnosticResult -Check 'defender' -Status 'warn' -Summary "Signatures are $($details.signatureAgeDays) days old." -Details $details }
    else { New-DiagnosticResult -Check 'defender' -Status 'pass' -Summary 'Microsoft Defender protection is on and current.' -Details $details }
}

Publish-DiagnosticResult -Result $result

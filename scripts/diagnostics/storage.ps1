# Standalone check: free space of the system drive.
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

$result = Invoke-DiagnosticCheck -Check 'storage' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock {
        $disk = Get-CimInstance -ClassName Win32_LogicalDisk -Filter "DeviceID='$($env:SystemDrive)'"
        @{ drive = $env:SystemDrive; size = [double]$disk.Size; free = [double]$disk.FreeSpace }
    }
    $size = [double](Get-TelvoraValue $facts 'size' 0)
    $free = [double](Get-TelvoraValue $facts 'free' 0)
    if ($size -le 0) { return (New-DiagnosticResult -Check 'storage' -Status 'unknown' -Summary 'The system drive could not be measured.') }
    $percent = [math]::Round($free / $size * 100, 1)
    $details = [ordered]@{ drive = (Get-TelvoraValue $facts 'drive'); freeSpaceGb = [math]::Round($free / 1073741824, 2); freeSpacePercent = $percent }
    if ($percent -le 5) { New-DiagnosticResult -Check 'storage' -Status 'fail' -Summary "Only $percent% of the system drive is free." -Details $details }
    elseif ($percent -le 10) { New-DiagnosticResult -Check 'storage' -Status 'warn' -Summary "$percent% of the system drive is free." -Details $details }
    else { New-DiagnosticResult -Check 'storage' -Status 'pass' -Summary "$percent% of the system drive is free." -Details $details }
}

Publish-DiagnosticResult -Result $result

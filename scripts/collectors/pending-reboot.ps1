# Servicing operations that wait for a restart.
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
    $errors = @()
    $reasons = @()
    $answered = 0
    $checks = @(
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update\RebootRequired'; reason = 'Windows Update' }
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\RebootPending'; reason = 'Component Based Servicing' }
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\PackagesPending'; reason = 'Pending servicing packages' }
    )
    foreach ($check in $checks) {
        try { if (Test-Path -LiteralPath $check.path) { $reasons += $check.reason }; $answered++ } catch { $errors += @{ area = $check.reason; message = $_.Exception.Message } }
    }
    try {
        $session = Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\Session Manager'
        if ($session.PSObject.Properties['PendingFileRenameOperations'] -and @($session.PendingFileRenameOperations | Where-Object { $_ }).Count -gt 0) {
            $reasons += 'Pending file rename operations'
        }
        $answered++
    } catch { $errors += @{ area = 'File rename operations'; message = $_.Exception.Message } }
    try {
        $active = (Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ActiveComputerName').ComputerName
        $pending = (Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ComputerName').ComputerName
        if ($active -and $pending -and $active -ne $pending) { $reasons += 'Computer rename' }
        $answered++
    } catch { $errors += @{ area = 'Computer name'; message = $_.Exception.Message } }
    try {
        $volatile = Get-ItemProperty -LiteralPath 'HKLM:\SOFTWARE\Microsoft\Updates' -ErrorAction SilentlyContinue
        if ($null -ne $volatile -and $volatile.PSObject.Properties['UpdateExeVolatile'] -and [int]$volatile.UpdateExeVolatile -ne 0) { $reasons += 'Update installer' }
    } catch { }
    [ordered]@{ reasons = @($reasons); checkedCount = $checks.Count + 3; answeredCount = $answered; probeErrors = @($errors) }
}

$interpret = {
    param($facts)
    $reasons = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'reasons')
    $pending = ($reasons.Count -gt 0)
    if (-not $pending -and [int](Get-TelvoraValue $facts 'answeredCount' 1) -eq 0) {
        # Nothing could be read: "no restart pending" would be a guess.
        return (New-TelvoraUnknownSignal -Id 'windowsUpdate.pendingReboot' -Reason 'None of the restart indicators could be read.')
    }
    if ($pending) {
        $description = 'A restart is required by: ' + ($reasons -join ', ') + '.'
        New-TelvoraSignal -Id 'windowsUpdate.pendingReboot' -Status 'warning' -Description $description -RawData ([ordered]@{ pending = $true; reasons = $reasons })
    } else {
        New-TelvoraSignal -Id 'windowsUpdate.pendingReboot' -Status 'ok' -Description 'No servicing operation is waiting for a restart.' -RawData ([ordered]@{ pending = $false; reasons = $reasons })
    }
}

$result = Invoke-TelvoraCollector -Collector 'pending-reboot' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

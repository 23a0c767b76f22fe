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
    $checks = @(
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\RebootPending'; reason = 'Component-Based Servicing' }
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\PackagesPending'; reason = 'Pending servicing packages' }
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update\RebootRequired'; reason = 'Windows Update' }
    )
    foreach ($check in $checks) {
        try { if (Test-Path -LiteralPath $check.path) { $reasons += $check.reason } } catch { $errors += @{ area = $check.reason; message = $_.Exception.Message } }
    }
    try {
        $session = Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\Session Manager'
        if ($session.PSObject.Properties['PendingFileRenameOperations'] -and @($session.PendingFileRenameOperations | Where-Object { $_ }).Count -gt 0) {
            $reasons += 'Pending file rename operations'
        }
    } catch { $errors += @{ area = 'File rename operations'; message = $_.Exception.Message } }
    try {
        $active = (Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ActiveComputerName').ComputerName
        $pending = (Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ComputerName').ComputerName
        if ($active -and $pending -and $active -ne $pending) { $reasons += 'Computer rename' }
    } catch { $errors += @{ area = 'Computer name'; message = $_.Exception.Message } }
    try {
        $volatile = Get-ItemProperty -LiteralPath 'HKLM:\SOFTWARE\Microsoft\Updates' -ErrorAction SilentlyContinue
        if ($null -ne $volatile -and $volatile.PSObject.Properties['UpdateExeVolatile'] -and [int]$volatile.UpdateExeVolatile -ne 0) { $reasons += 'Update installer' }
    } catch { }
    [ordered]@{ reasons = @($reasons); checkedCount = $checks.Count + 3; probeErrors = @($errors) }
}

$interpret = {
    param($facts)
    $reasons = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'reasons')
    $pending = ($reasons.Count -gt 0)
    if ($pending) {
        $description = 'A restart is required by: ' + ($reasons -join ', ') + '.'
        New-TelvoraSignal -Id 'windowsUpdate.pendingReboot' -Status 'warning' -Description $description -RawData ([ordered]@{ pending = $true; reasons = $reasons })
    } else {
        New-TelvoraSignal -Id 'windowsUpdate.pendingReboot' -Status 'ok' -Description 'No servicing operation is waiting for a restart.' -RawData ([ordered]@{ pending = $false; reasons = $reasons })
    }
}

$result = Invoke-TelvoraCollector -Collector 'pending-reboot' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# Analysis of the Windows Setup (Panther) logs of recent upgrade attempts, each read from its end with a bound.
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
    param($windowDays)
    $ErrorActionPreference = 'Stop'
    function Read-ProbeLogTail($path, $maxBytes) {
        # Shared read: the servicing stack keeps its logs open while it writes them.
        $stream = New-Object System.IO.FileStream($path, [System.IO.FileMode]::Open, [System.IO.FileAccess]::Read, ([System.IO.FileShare]::ReadWrite -bor [System.IO.FileShare]::Delete))
        try {
            $start = [math]::Max([int64]0, $stream.Length - $maxBytes)
            [void]$stream.Seek($start, [System.IO.SeekOrigin]::Begin)
            $reader = New-Object System.IO.StreamReader($stream, [System.Text.Encoding]::UTF8, $true)
            $text = $reader.ReadToEnd()
            $lines = $text -split "`r?`n"
            if ($start -gt 0 -and $lines.Count -gt 0) { $lines = $lines[1..($lines.Count - 1)] }
            return , @($lines)
        } finally {
            $stream.Dispose()
        }
    }
    # The volume that holds Windows: its root as a path, so that no drive letter has to be
    # resolved (a session's drive table need not hold the system drive).
    $volume = Split-Path -Parent $env:SystemRoot
    $candidates = @(
        @{ path = (Join-Path $volume '$WINDOWS.~BT\Sources\Rollback\setupact.log'); rollback = $true },
        @{ path = (Join-Path $volume '$WINDOWS.~BT\Sources\Rollback\setuperr.log'); rollback = $true },
        @{ path = (Join-Path $volume '$WINDOWS.~BT\Sources\Panther\setupact.log'); rollback = $false },
        @{ path = (Join-Path $volume '$WINDOWS.~BT\Sources\Panther\setuperr.log'); rollback = $false },
        @{ path = (Join-Path $env:SystemRoot 'Panther\setupact.log'); rollback = $false },
        @{ path = (Join-Path $env:SystemRoot 'Panther\setuperr.log'); rollback = $false }
    )
    $since = (Get-Date).AddDays(-$windowDays)
    $logs = @()
    foreach ($candidate in $candidates) {
        $path = $candidate.path
        if (-not (Test-Path -LiteralPath $path)) { continue }
        $item = Get-Item -LiteralPath $path -Force
        # Every log found is listed; only those of a recent attempt are read for failures.
        $recent = ($item.LastWriteTime -ge $since)
        $failures = @()
        if ($recent) {
            foreach ($line in (Read-ProbeLogTail $path 4194304)) {
                if ($line -match ',\s*Error\s|FAILURE|failed with|\b0x[cC]19[0-9A-Fa-f]{5}\b|rollback') {
                    if ($line.Length -gt 400) { $line = $line.Substring(0, 400) }
                    $failures += $line
                    if ($failures.Count -ge 500) { break }
                }
            }
        }
        $logs += [ordered]@{
            path          = $path
            lastWriteTime = $item.LastWriteTimeUtc.ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
            recent        = $recent
            rollback      = ($recent -and $candidate.rollback)
            failureLines  = @($failures)
        }
    }
    [ordered]@{ logs = @($logs); probeErrors = @() }
}

$interpret = {
    param($facts)
    function Get-Values([string[]]$values) {
        $seen = @{}; $list = @()
        foreach ($value in $values) { if ($value -and -not $seen.ContainsKey($value)) { $seen[$value] = $true; $list += [ordered]@{ value = $value } } }
        return , @($list | Select-Object -First 15)
    }
    # Parenthesised: the list is enumerated into the sort, not passed as one object.
    # Remote facts arrive through JSON, which may have turned the times into dates: compared and
    # written as ISO text.
    $logs = @((ConvertTo-TelvoraList (Get-TelvoraValue $facts 'logs')) | Sort-Object -Property @{ Expression = { [string](ConvertTo-TelvoraIsoTime (Get-TelvoraValue $_ 'lastWriteTime')) } } -Descending)
    $analyzed = @($logs | ForEach-Object { [ordered]@{ path = (Get-TelvoraValue $_ 'path'); lastWriteTime = (ConvertTo-TelvoraIsoTime (Get-TelvoraValue $_ 'lastWriteTime')) } })
    $recentLogs = @($logs | Where-Object { Get-TelvoraValue $_ 'recent' $false })
    if ($recentLogs.Count -eq 0) {
        $rawData = [ordered]@{ state = 'noRecentUpgradeEvidence'; errorCodes = @(); phases = @(); operations = @(); drivers = @(); infFiles = @(); driverFailure = $false; insufficientStorage = $false; compatibilityBlock = $false; servicingFailure = $false; rollbackDetected = $false; failureLineCount = 0; analyzedLogs = $analyzed }
        return (New-TelvoraSignal -Id 'upgrade.panther.analysis' -Status 'ok' -Description 'No recent Windows upgrade attempt was found.' -RawData $rawData)
    }
    $codes = @(); $phases = @(); $operations = @(); $drivers = @(); $infs = @(); $lines = @(); $rollback = $false
    foreach ($log in $recentLogs) {
        if (Get-TelvoraValue $log 'rollback' $false) { $rollback = $true }
        $lines += (ConvertTo-TelvoraList (Get-TelvoraValue $log 'failureLines'))
    }
    foreach ($line in $lines) {
        # Setup writes a result with its extended code ("0xC1900101 - 0x40017"): both are kept.
        foreach ($match in [regex]::Matches($line, '\b0x[0-9A-Fa-f]{5,8}\b')) { $codes += $match.Value.ToUpperInvariant() }
        foreach ($match in [regex]::Matches($line, '(?i)\b(safeos|firstboot|secondboot|oobe|downlevel)\b')) { $phases += $match.Value }
        if ($line -match '(?i)Operation failed:\s*(.{1,120})') { $operations += $Matches[1].Trim() }
        foreach ($match in [regex]::Matches($line, '(?i)\b[\w\-]+\.sys\b')) { $drivers += $match.Value }
        foreach ($match in [regex]::Matches($line, '(?i)\b[\w\-]+\.inf\b')) { $infs += $match.Value }
        if ($line -match '(?i)rollback') { $rollback = $true }
    }
    $text = $lines -join "`n"
    $codeList = Get-Values $codes
    $driverFailure = ($codes -contains '0XC1900101') -or ($text -match '(?i)driver.*(fail|error)')
    $storage = ($codes -contains '0X80070070') -or ($text -match '(?i)not enough (disk )?space|insufficient (disk|free) space|DiskSpace')
    $compatibility = ($codes -contains '0XC1900208') -or ($codes -contains '0XC1900200') -or ($text -match '(?i)hard ?block|compatibility block')
    $servicing = ($codes -contains '0X800F0922') -or ($codes -contains '0X800F081F') -or ($text -match '(?i)\bCBS\b.*fail|servicing.*fail')
    $state = 'healthy'
    if ($lines.Count -gt 0) {
        $state = 'upgradeFailure'
        if ($rollback) { $state = 'rollbackFailure' }
    }
    $rawData = [ordered]@{
        state               = $state
        errorCodes          = $codeList
        phases              = (Get-Values $phases)
        operations          = (Get-Values $operations)
        drivers             = (Get-Values $drivers)
        infFiles            = (Get-Values $infs)
        driverFailure       = [bool]$driverFailure
        insufficientStorage = [bool]$storage
        compatibilityBlock  = [bool]$compatibility
        servicingFailure    = [bool]$servicing
        rollbackDetected    = [bool]$rollback
        failureLineCount    = $lines.Count
        analyzedLogs        = $analyzed
    }
    $status = 'ok'; $description = 'The recent Windows Setup logs show no failure.'
    if ($lines.Count -gt 0) { $status = 'warning'; $description = "The recent Windows Setup logs contain $($lines.Count) failure line(s)." }
    New-TelvoraSignal -Id 'upgrade.panther.analysis' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'panther-upgrade' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(30)
Publish-TelvoraCollectorResult -Result $result

# Recent actionable lines of the servicing log (CBS.log), read from its end with a bound.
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
    $path = Join-Path $env:SystemRoot 'Logs\CBS\CBS.log'
    if (-not (Test-Path -LiteralPath $path)) { return [ordered]@{ logFound = $false; lines = @(); probeErrors = @() } }
    $since = (Get-Date).AddDays(-$windowDays)
    $relevant = @()
    foreach ($line in (Read-ProbeLogTail $path 8388608)) {
        if ($line -notmatch '^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}),\s+(\w+)\s+(\w+)\s+(.*)$') { continue }
        $time = [datetime]::ParseExact($Matches[1], 'yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture)
        if ($time -lt $since) { continue }
        $level = $Matches[2]; $text = $Matches[4]
        # Actionable: errors, failed HRESULTs and the repair verdicts; informational noise is skipped.
        if ($level -eq 'Error' -or $text -match 'Failed.*0x8|Cannot repair|corrupt|source files could not be found|0x800f081f|0x800f0906|0x800f0950') {
            if ($text.Length -gt 500) { $text = $text.Substring(0, 500) }
            $relevant += [ordered]@{ time = $time.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture); text = $text }
        }
        if ($relevant.Count -ge 2000) { break }
    }
    [ordered]@{ logFound = $true; lines = @($relevant); probeErrors = @() }
}

$interpret = {
    param($facts)
    function Get-ValueCounts([string[]]$values) {
        # Counted without regard to case, most frequent first; ties in ordinal order, so that the
        # list does not depend on the display culture.
        $counts = New-Object 'System.Collections.Generic.Dictionary[string,int]' ([StringComparer]::OrdinalIgnoreCase)
        foreach ($value in $values) { if ($value) { if ($counts.ContainsKey($value)) { $counts[$value] = $counts[$value] + 1 } else { $counts[$value] = 1 } } }
        $keys = [string[]]@($counts.Keys)
        [Array]::Sort($keys, [StringComparer]::Ordinal)
        $list = @()
        foreach ($level in @($counts.Values | Sort-Object -Unique -Descending)) {
            foreach ($key in $keys) {
                if ($counts[$key] -eq $level -and $list.Count -lt 20) { $list += [ordered]@{ value = $key; count = [int]$level } }
            }
        }
        return , @($list)
    }
    $lines = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'lines')
    $codes = @(); $packages = @(); $kbs = @(); $files = @(); $signatures = @()
    $corruption = $false; $sourceMissing = $false; $repairFailure = $false; $latest = $null
    foreach ($line in $lines) {
        $text = [string](Get-TelvoraValue $line 'text' '')
        # Remote facts arrive through JSON, which may have turned the time into a date.
        $time = [string](ConvertTo-TelvoraIsoTime (Get-TelvoraValue $line 'time'))
        if (-not $latest -or $time -gt $latest) { $latest = $time }
        foreach ($match in [regex]::Matches($text, '0x[0-9A-Fa-f]{8}')) { $codes += ('0x' + $match.Value.Substring(2).ToUpperInvariant()) }
        foreach ($match in [regex]::Matches($text, 'Package_[^\s,;"]+~31bf3856ad364e35~[^\s,;"]*')) { $packages += $match.Value }
        foreach ($match in [regex]::Matches($text, 'KB\d{6,8}')) { $kbs += $match.Value.ToUpperInvariant() }
        foreach ($match in [regex]::Matches($text, '\[l:\d+\]"([^"]+)"')) { $files += $match.Groups[1].Value }
        if ($text -match 'corrupt|0x80073712|STATUS_SXS_COMPONENT_STORE_CORRUPT') { $corruption = $true }
        if ($text -match 'source files could not be found|0x800f081f|0x800f0906|0x800f0950') { $sourceMissing = $true }
        if ($text -match 'Cannot repair') { $repairFailure = $true }
        # The signature of a line is its text without numbers and codes, so that retries match.
        $signatures += (($text -replace '0x[0-9A-Fa-f]+', '0x?' -replace '\d+', '#') -replace '\s+', ' ').Trim()
    }
    $signatureCounts = Get-ValueCounts $signatures
    $recurring = @($signatureCounts | Where-Object { $_.count -ge 3 })
    $count = $lines.Count
    $rawData = [ordered]@{
        state                   = $(if ($count -gt 0) { 'recentFailures' } else { 'healthy' })
        relevantLineCount       = $count
        latestRelevantAt        = $latest
        corruptionIndicators    = $corruption
        repairSourceMissing     = $sourceMissing
        systemFileRepairFailure = $repairFailure
        recurringErrors         = ($recurring.Count -gt 0)
        errorCodes              = (Get-ValueCounts $codes)
        packages                = (Get-ValueCounts $packages)
        kbArticles              = (Get-ValueCounts $kbs)
        affectedFiles           = (Get-ValueCounts $files)
        recurringSignatures     = @($recurring | Select-Object -First 10)
        logFound                = (Get-TelvoraValue $facts 'logFound' $false)
    }
    $status = 'ok'; $description = 'No actionable servicing failure was found in the recent CBS log.'
    if ($count -gt 0) {
        $status = 'warning'
        if ($corruption) { $status = 'critical' }
        $description = "$count actionable CBS log line(s) were found in the last 7 days."
    }
    New-TelvoraSignal -Id 'servicing.cbs.recentErrors' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'cbs-recent' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(7)
Publish-TelvoraCollectorResult -Result $result

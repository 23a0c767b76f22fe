# Application crashes and hangs recorded in the Application log over the last week.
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
    function Get-ProbeEvents($filter, $max) {
        try { return @(Get-WinEvent -FilterHashtable $filter -MaxEvents $max -ErrorAction Stop) }
        catch { if ($_.FullyQualifiedErrorId -match 'NoMatchingEventsFound') { return @() } throw }
    }
    function Get-Property($record, $index) {
        if (@($record.Properties).Count -gt $index) { return [string]$record.Properties[$index].Value }
        return $null
    }
    $since = (Get-Date).AddDays(-$windowDays)
    $events = @()
    # 1000: application error (crash), 1002: application hang, 1001: error report bucket.
    foreach ($record in (Get-ProbeEvents @{ LogName = 'Application'; ProviderName = @('Application Error', 'Application Hang'); Id = @(1000, 1002); StartTime = $since } 400)) {
        $kind = 'crash'
        if ($record.Id -eq 1002) { $kind = 'hang' }
        $code = $null; $module = $null
        if ($kind -eq 'crash') {
            $module = Get-Property $record 3
            $code = Get-Property $record 6
            if ($code -and $code -notmatch '^0x') { $code = '0x' + $code }
        }
        $events += [ordered]@{
            kind               = $kind
            observedAt         = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
            provider           = [string]$record.ProviderName
            eventId            = [int]$record.Id
            applicationName    = (Get-Property $record 0)
            applicationVersion = (Get-Property $record 1)
            faultingModule     = $module
            exceptionCode      = $code
        }
    }
    [ordered]@{ events = @($events); probeErrors = @() }
}

$interpret = {
    param($facts)
    $windowDays = 7
    $events = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'events')
    $groups = [ordered]@{}
    foreach ($item in $events) {
        $name = [string](Get-TelvoraValue $item 'applicationName' '')
        if (-not $name) { continue }
        $key = $name.ToLowerInvariant()
        if (-not $groups.Contains($key)) { $groups[$key] = New-Object System.Collections.ArrayList }
        [void]$groups[$key].Add($item)
    }
    $applications = @()
    $totalCrashes = 0; $totalHangs = 0
    foreach ($key in $groups.Keys) {
        $items = @($groups[$key] | Sort-Object -Property @{ Expression = { [string](Get-TelvoraValue $_ 'observedAt' '') } } -Descending)
        $crashes = @($items | Where-Object { (Get-TelvoraValue $_ 'kind') -eq 'crash' }).Count
        $hangs = @($items | Where-Object { (Get-TelvoraValue $_ 'kind') -eq 'hang' }).Count
        $totalCrashes += $crashes; $totalHangs += $hangs
        $signatureCounts = @{}
        foreach ($item in $items) {
            if ((Get-TelvoraValue $item 'kind') -ne 'crash') { continue }
            $signature = [string](Get-TelvoraValue $item 'faultingModule' '') + '|' + [string](Get-TelvoraValue $item 'exceptionCode' '')
            if ($signature -eq '|') { continue }
            if ($signatureCounts.ContainsKey($signature)) { $signatureCounts[$signature]++ } else { $signatureCounts[$signature] = 1 }
        }
        $sameSignature = 0
        foreach ($value in $signatureCounts.Values) { if ($value -gt $sameSignature) { $sameSignature = $value } }
        $latestCrash = $items | Where-Object { (Get-TelvoraValue $_ 'kind') -eq 'crash' } | Select-Object -First 1
        $applications += [ordered]@{
            applicationName      = [string](Get-TelvoraValue $items[0] 'applicationName')
            failureCount         = $items.Count
            crashCount           = $crashes
            hangCount            = $hangs
            sameSignatureCount   = $sameSignature
            firstObservedAt      = (Get-TelvoraValue $items[$items.Count - 1] 'observedAt')
            latestObservedAt     = (Get-TelvoraValue $items[0] 'observedAt')
            latestFaultingModule = (Get-TelvoraValue $latestCrash 'faultingModule')
            latestExceptionCode  = (Get-TelvoraValue $latestCrash 'exceptionCode')
            recentEvents         = @($items | Select-Object -First 10)
        }
    }
    $applications = @($applications | Sort-Object -Property @{ Expression = { $_.failureCount }; Descending = $true }, @{ Expression = { $_.applicationName }; Descending = $false })
    $repeated = @($applications | Where-Object { $_.failureCount -ge 2 }).Count
    $rawData = [ordered]@{
        observationWindowDays    = $windowDays
        crashCount               = $totalCrashes
        hangCount                = $totalHangs
        affectedApplicationCount = $applications.Count
        repeatedApplicationCount = $repeated
        applications             = $applications
    }
    $status = 'ok'
    if ($repeated -gt 0) { $status = 'warning' }
    New-TelvoraSignal -Id 'applications.reliability' -Status $status -Description "$totalCrashes crash(es) and $totalHangs hang(s) in $($applications.Count) application(s) over the last $windowDays days." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'application-reliability' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(7)
Publish-TelvoraCollectorResult -Result $result

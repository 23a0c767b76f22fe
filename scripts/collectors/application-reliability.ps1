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
    # 1000: application error (crash), 1002: application hang, 1001: the error report of a crash
    # or hang (its problem signature: P1 application, P2 version, P4 module, P7 exception code).
    $filter = @{ LogName = 'Application'; ProviderName = @('Application Error', 'Application Hang', 'Windows Error Reporting'); Id = @(1000, 1001, 1002); StartTime = $since }
    foreach ($record in (Get-ProbeEvents $filter 2000)) {
        $kind = 'crash'; $name = 0; $version = 1; $moduleAt = 3; $codeAt = 6
        if ($record.Id -eq 1002) { $kind = 'hang'; $moduleAt = -1 }
        if ($record.Id -eq 1001) {
            # Error reports also cover updates, kernel events and the like: only application faults count.
            if ((Get-Property $record 2) -notmatch '^(APPCRASH|BEX|BEX64|MoAppCrash|AppHang|AppHangB1|MoAppHang)') { continue }
            $kind = 'wer'; $name = 5; $version = 6; $moduleAt = 8; $codeAt = 11
        }
        $failure = [ordered]@{
            kind               = $kind
            observedAt         = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
            provider           = [string]$record.ProviderName
            eventId            = [int]$record.Id
            applicationName    = (Get-Property $record $name)
            applicationVersion = (Get-Property $record $version)
        }
        $module = $null
        if ($moduleAt -ge 0) { $module = Get-Property $record $moduleAt }
        # A hang, and a report that names no module, carries no technical signature.
        if ($module) {
            $code = Get-Property $record $codeAt
            if ($code -and $code -notmatch '^0x') { $code = '0x' + $code }
            $failure['faultingModule'] = $module
            $failure['exceptionCode'] = $code
        }
        $events += $failure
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
        # Error reports accompany crashes and hangs: they are shown but not counted as failures.
        $failures = @($items | Where-Object { (Get-TelvoraValue $_ 'kind') -ne 'wer' })
        if ($failures.Count -eq 0) { continue }
        $crashItems = @($failures | Where-Object { (Get-TelvoraValue $_ 'kind') -eq 'crash' })
        $crashes = $crashItems.Count
        $hangs = $failures.Count - $crashes
        $totalCrashes += $crashes; $totalHangs += $hangs
        $signatureCounts = @{}
        foreach ($item in $crashItems) {
            $signature = [string](Get-TelvoraValue $item 'faultingModule' '') + '|' + [string](Get-TelvoraValue $item 'exceptionCode' '')
            if ($signature -eq '|') { continue }
            if ($signatureCounts.ContainsKey($signature)) { $signatureCounts[$signature]++ } else { $signatureCounts[$signature] = 1 }
        }
        $sameSignature = 0
        foreach ($value in $signatureCounts.Values) { if ($value -gt $sameSignature) { $sameSignature = $value } }
        $application = [ordered]@{
            applicationName    = [string](Get-TelvoraValue $failures[0] 'applicationName')
            failureCount       = $failures.Count
            crashCount         = $crashes
            hangCount          = $hangs
            sameSignatureCount = $sameSignature
            firstObservedAt    = (Get-TelvoraValue $failures[$failures.Count - 1] 'observedAt')
            latestObservedAt   = (Get-TelvoraValue $failures[0] 'observedAt')
        }
        # Only a crash names a faulting module and an exception code.
        if ($crashes -gt 0) {
            $application['latestFaultingModule'] = Get-TelvoraValue $crashItems[0] 'faultingModule'
            $application['latestExceptionCode'] = Get-TelvoraValue $crashItems[0] 'exceptionCode'
        }
        $application['recentEvents'] = @($items | Select-Object -First 5)
        $applications += $application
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

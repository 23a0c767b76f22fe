# Recent error, critical and warning events of the System log, and successful update installations.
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
    function ConvertTo-Entry($record, [switch]$WithLevel) {
        $message = $null
        try { $message = [string]$record.Message } catch { }
        if ($message -and $message.Length -gt 1000) { $message = $message.Substring(0, 1000) }
        $entry = [ordered]@{
            providerName = [string]$record.ProviderName
            id           = [int]$record.Id
        }
        # Only the list of errors mixes levels; its entries name theirs in English.
        if ($WithLevel) {
            $entry['level'] = 'Error'
            if ([int]$record.Level -eq 1) { $entry['level'] = 'Critical' }
        }
        $entry['timeCreated'] = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
        $entry['message'] = $message
        $entry
    }
    $since = (Get-Date).AddDays(-$windowDays)
    # Bounded queries: a flooded System log must not stall the scan.
    $errorsAndCritical = @(Get-ProbeEvents @{ LogName = 'System'; Level = @(1, 2); StartTime = $since } 20000 | ForEach-Object { ConvertTo-Entry $_ -WithLevel })
    $warnings = @(Get-ProbeEvents @{ LogName = 'System'; Level = 3; StartTime = $since } 20000 | ForEach-Object { ConvertTo-Entry $_ })
    $critical = @($errorsAndCritical | Where-Object { $_['level'] -eq 'Critical' }).Count
    $updates = @(Get-ProbeEvents @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-WindowsUpdateClient'; Id = 19; StartTime = $since } 5000 | ForEach-Object { ConvertTo-Entry $_ })
    [ordered]@{ criticalCount = $critical; errorEvents = @($errorsAndCritical); warningEvents = @($warnings); successfulUpdateEvents = @($updates); probeErrors = @() }
}

$interpret = {
    param($facts)
    $days = 7
    $errorEvents = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'errorEvents')
    $critical = [int](Get-TelvoraValue $facts 'criticalCount' 0)
    $rawData = [ordered]@{
        days                   = $days
        criticalCount          = $critical
        errorEvents            = $errorEvents
        warningEvents          = (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'warningEvents'))
        successfulUpdateEvents = (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'successfulUpdateEvents'))
    }
    $status = 'ok'
    # A few errors a week are ordinary; five or more deserve a look.
    if ($critical -gt 0) { $status = 'critical' } elseif ($errorEvents.Count -ge 5) { $status = 'warning' }
    New-TelvoraSignal -Id 'eventLog.system.recentCriticalErrors' -Status $status -Description "$critical critical and $($errorEvents.Count) error or critical event(s) in the System log over the last $days days." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'event-log' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(7)
Publish-TelvoraCollectorResult -Result $result

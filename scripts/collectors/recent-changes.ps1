# Recent changes and incidents: updates, installations, driver changes, starts and shutdowns.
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
    $errors = @()
    function Get-ProbeEvents($filter, $max) {
        try { return @(Get-WinEvent -FilterHashtable $filter -MaxEvents $max -ErrorAction Stop) }
        catch { if ($_.FullyQualifiedErrorId -match 'NoMatchingEventsFound') { return @() } throw }
    }
    function Get-Property($record, $index) {
        if (@($record.Properties).Count -gt $index) { return [string]$record.Properties[$index].Value }
        return $null
    }
    $since = (Get-Date).AddDays(-$windowDays)
    # Each query: the log filter, the kind, the English title the views translate, and where the entity name is.
    $queries = @(
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-WindowsUpdateClient'; Id = 19; StartTime = $since }; kind = 'windowsUpdate'; title = 'Windows update installed'; entity = 0 }
        @{ filter = @{ LogName = 'Application'; ProviderName = 'MsiInstaller'; Id = @(1033, 11707); StartTime = $since }; kind = 'applicationInstalled'; title = 'Application installed'; entity = 0 }
        @{ filter = @{ LogName = 'Application'; ProviderName = 'MsiInstaller'; Id = @(1034, 11724); StartTime = $since }; kind = 'applicationRemoved'; title = 'Application removed'; entity = 0 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-UserPnp'; Id = @(20001, 20003); StartTime = $since }; kind = 'driverOrDevice'; title = 'Driver or device configuration changed'; entity = 1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-General'; Id = 12; StartTime = $since }; kind = 'systemStart'; title = 'Windows started'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-General'; Id = 13; StartTime = $since }; kind = 'shutdown'; title = 'Windows shut down'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'User32'; Id = 1074; StartTime = $since }; kind = 'plannedShutdown'; title = 'Windows shut down'; entity = 0 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'EventLog'; Id = 6008; StartTime = $since }; kind = 'unexpectedShutdown'; title = 'Unexpected shutdown detected'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-Power'; Id = 41; StartTime = $since }; kind = 'unexpectedRestart'; title = 'Unexpected restart detected'; entity = -1 }
    )
    $changes = @()
    foreach ($query in $queries) {
        try {
            foreach ($record in (Get-ProbeEvents $query.filter 100)) {
                $message = $null
                try { $message = [string]$record.Message } catch { }
                if ($message -and $message.Length -gt 400) { $message = $message.Substring(0, 400) }
                $entity = $null
                if ($query.entity -ge 0) { $entity = Get-Property $record $query.entity }
                $kind = $query.kind
                # User32 1074 tells a planned restart from a planned shutdown in its fifth field.
                if ($kind -eq 'plannedShutdown' -and (Get-Property $record 4) -match 'restart') { $kind = 'plannedRestart' }
                $changes += [ordered]@{
                    kind        = $kind
                    observedAt  = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
                    title       = $query.title
                    description = $message
                    entity      = $entity
                    provider    = [string]$record.ProviderName
                    eventId     = [int]$record.Id
                }
            }
        } catch { $errors += @{ area = $query.title; message = $_.Exception.Message } }
    }
    [ordered]@{ changes = @($changes); probeErrors = @($errors) }
}

$interpret = {
    param($facts)
    $windowDays = 14
    $changes = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'changes')
    $changes = @($changes | Sort-Object -Property @{ Expression = { [string](Get-TelvoraValue $_ 'observedAt' '') } } -Descending)
    $unexpected = @($changes | Where-Object { ([string](Get-TelvoraValue $_ 'kind' '')).StartsWith('unexpected') }).Count
    $status = 'ok'
    if ($unexpected -gt 0) { $status = 'warning' }
    New-TelvoraSignal -Id 'system.recentChanges' -Status $status -Description "$($changes.Count) change(s) and incident(s) recorded in the last $windowDays days." -RawData ([ordered]@{ observationWindowDays = $windowDays; changes = $changes })
}

$result = Invoke-TelvoraCollector -Collector 'recent-changes' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(14)
Publish-TelvoraCollectorResult -Result $result

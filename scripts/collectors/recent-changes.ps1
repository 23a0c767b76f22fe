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
    # Each query: the log filter, the kind, the English title the views translate, and where the
    # entity is in the event's data (-1: none).
    $queries = @(
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-WindowsUpdateClient'; Id = 19; StartTime = $since }; kind = 'windowsUpdate'; title = 'Windows update installed'; entity = 0 }
        @{ filter = @{ LogName = 'Application'; ProviderName = 'MsiInstaller'; Id = 11707; StartTime = $since }; kind = 'applicationInstalled'; title = 'Application installed'; entity = 0 }
        @{ filter = @{ LogName = 'Application'; ProviderName = 'MsiInstaller'; Id = 11724; StartTime = $since }; kind = 'applicationRemoved'; title = 'Application removed'; entity = 0 }
        @{ filter = @{ LogName = 'Microsoft-Windows-Kernel-PnP/Configuration'; ProviderName = 'Microsoft-Windows-Kernel-PnP'; Id = 400; StartTime = $since }; kind = 'driverOrDevice'; title = 'Driver or device configuration changed'; entity = 0 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-General'; Id = 12; StartTime = $since }; kind = 'windowsStarted'; title = 'Windows started'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-General'; Id = 13; StartTime = $since }; kind = 'windowsShutdown'; title = 'Windows shut down'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'User32'; Id = 1074; StartTime = $since }; kind = 'plannedShutdown'; title = 'Windows shut down'; entity = 0 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-Kernel-Power'; Id = 41; StartTime = $since }; kind = 'unexpectedShutdown'; title = 'Unexpected shutdown detected'; entity = -1 }
        @{ filter = @{ LogName = 'System'; ProviderName = 'EventLog'; Id = 6008; StartTime = $since }; kind = 'unexpectedRestart'; title = 'Unexpected restart detected'; entity = -1 }
    )
    # A configured device (Kernel-PnP 400) is known by its instance id; the driver installation
    # that configured it (UserPnp 20001) names it with the driver's description.
    $deviceNames = @{}
    try {
        foreach ($record in (Get-ProbeEvents @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-UserPnp'; Id = 20001; StartTime = $since } 5000)) {
            $instance = Get-Property $record 3
            $name = Get-Property $record 9
            if ($instance -and $name -and -not $deviceNames.ContainsKey($instance)) { $deviceNames[$instance] = $name }
        }
    } catch { $errors += @{ area = 'Driver installations'; message = $_.Exception.Message } }
    $changes = @()
    foreach ($query in $queries) {
        try {
            foreach ($record in (Get-ProbeEvents $query.filter 5000)) {
                $message = $null
                try { $message = [string]$record.Message } catch { }
                if ($message -and $message.Length -gt 400) { $message = $message.Substring(0, 400) }
                $entity = $null
                if ($query.entity -ge 0) { $entity = Get-Property $record $query.entity }
                $kind = $query.kind
                # User32 1074 tells a planned restart from a planned shutdown in its fifth field.
                if ($kind -eq 'plannedShutdown' -and (Get-Property $record 4) -match 'restart') { $kind = 'plannedRestart' }
                # An update is known by its KB number, a product by its name ("Product: NAME -- ...").
                if ($kind -eq 'windowsUpdate' -and $entity -match '\b(KB\d+)\b') { $entity = $Matches[1] }
                if ($kind -like 'application*' -and $entity -match '^Product:\s*(.+?)\s+--\s') { $entity = $Matches[1] }
                if ($kind -eq 'driverOrDevice' -and $entity -and $deviceNames.ContainsKey($entity)) { $entity = $deviceNames[$entity] }
                $change = [ordered]@{
                    kind        = $kind
                    observedAt  = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
                    title       = $query.title
                    description = $message
                }
                if ($entity) { $change['entity'] = $entity }
                $change['provider'] = [string]$record.ProviderName
                $change['eventId'] = [int]$record.Id
                $changes += $change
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
    # A record of what happened: the analysis judges the incidents, the signal itself is not a finding.
    New-TelvoraSignal -Id 'system.recentChanges' -Status 'ok' -Description "$($changes.Count) change(s) and incident(s) recorded in the last $windowDays days." -RawData ([ordered]@{ observationWindowDays = $windowDays; changes = $changes })
}

$result = Invoke-TelvoraCollector -Collector 'recent-changes' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(14)
Publish-TelvoraCollectorResult -Result $result

# Hardware error (WHEA) and storage reset or timeout events of the System log.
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
    function Get-ProbeEvents($filter, $max) {
        try { return @(Get-WinEvent -FilterHashtable $filter -MaxEvents $max -ErrorAction Stop) }
        catch { if ($_.FullyQualifiedErrorId -match 'NoMatchingEventsFound') { return @() } throw }
    }
    function ConvertTo-ProbeTime($value) {
        return ([datetime]$value).ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
    }
    $since = (Get-Date).AddDays(-30)
    $whea = @()
    foreach ($record in (Get-ProbeEvents @{ LogName = 'System'; ProviderName = 'Microsoft-Windows-WHEA-Logger'; StartTime = $since } 2000)) {
        $message = $null
        try { $message = [string]$record.Message } catch { }
        if ($message -and $message.Length -gt 600) { $message = $message.Substring(0, 600) }
        $device = $null; $component = $null
        if ($message -match 'Component:\s*([^\r\n.]+)') { $component = $Matches[1].Trim() }
        # The device is named in the event's data; older messages carry it on a line of their own.
        try {
            $node = ([xml]$record.ToXml()).Event.EventData.Data | Where-Object { $_ -is [System.Xml.XmlElement] -and $_.GetAttribute('Name') -eq 'PrimaryDeviceName' } | Select-Object -First 1
            if ($null -ne $node -and $node.InnerText) { $device = $node.InnerText }
        } catch { }
        if (-not $device -and $message -match 'Primary Device Name:\s*([^\r\n]+)') { $device = $Matches[1].Trim() }
        # Windows writes an uncorrected (fatal) hardware error as an error or critical event and a
        # corrected one as a warning.
        $severity = 'corrected'
        if ([int]$record.Level -le 2) { $severity = 'uncorrected' }
        $whea += [ordered]@{
            observedAt        = (ConvertTo-ProbeTime $record.TimeCreated)
            severity          = $severity
            provider          = [string]$record.ProviderName
            eventId           = [int]$record.Id
            message           = $message
            primaryDeviceName = $device
            component         = $component
        }
    }
    $storage = @()
    # Disk retries and bad blocks, and controller resets of the common storage drivers.
    $filters = @(
        @{ LogName = 'System'; ProviderName = 'disk'; Id = @(7, 51, 153, 154); StartTime = (Get-Date).AddDays(-7) }
        @{ LogName = 'System'; ProviderName = @('storahci', 'stornvme', 'iaStorA', 'iaStorAC', 'iaStorAVC'); Id = 129; StartTime = (Get-Date).AddDays(-7) }
    )
    foreach ($filter in $filters) {
        foreach ($record in (Get-ProbeEvents $filter 5000)) {
            $storage += [ordered]@{ observedAt = (ConvertTo-ProbeTime $record.TimeCreated); provider = [string]$record.ProviderName; eventId = [int]$record.Id }
        }
    }
    # One list, newest first; events of the same instant keep the order of the queries.
    $index = 0
    $storage = @($storage | ForEach-Object { @{ at = $index++; event = $_ } } | Sort-Object -Property @{ Expression = { $_.event.observedAt }; Descending = $true }, @{ Expression = { $_.at }; Descending = $false } | ForEach-Object { $_.event })
    [ordered]@{ wheaEvents = @($whea); storageEvents = @($storage); probeErrors = @() }
}

$interpret = {
    param($facts)
    $whea = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'wheaEvents')
    $storage = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'storageEvents')
    $now = (Get-Date).ToUniversalTime()
    $uncorrected = 0; $corrected = 0; $last7 = 0; $last24 = 0
    foreach ($item in $whea) {
        if ((Get-TelvoraValue $item 'severity') -eq 'uncorrected') { $uncorrected++ } else { $corrected++ }
        $age = ($now - ([datetime](Get-TelvoraValue $item 'observedAt')).ToUniversalTime()).TotalHours
        if ($age -le 168) { $last7++ }
        if ($age -le 24) { $last24++ }
    }
    $rawData = [ordered]@{
        uncorrectedWheaCount     = $uncorrected
        correctedWheaCount       = $corrected
        wheaLast7d               = $last7
        wheaLast24h              = $last24
        storageReliabilityLast7d = $storage.Count
        observationWindowDays    = 30
        wheaEvents               = $whea
        storageEvents            = $storage
    }
    $status = 'ok'
    if ($uncorrected -gt 0) { $status = 'critical' } elseif ($last7 -ge 3 -or $storage.Count -ge 3) { $status = 'warning' }
    New-TelvoraSignal -Id 'devices.hardwareReliability' -Status $status -Description "$uncorrected uncorrected and $corrected corrected hardware error event(s) in 30 days; $($storage.Count) storage reset or timeout event(s) in 7 days." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'hardware-reliability' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# Boot and sign-in performance history from the Diagnostics-Performance log.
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
        if ($null -eq $value) { return $null }
        return ([datetime]$value).ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
    }
    function Get-EventData($record) {
        $data = @{}
        $xml = [xml]$record.ToXml()
        foreach ($node in @($xml.Event.EventData.Data)) {
            # An empty <Data> element has no text node: InnerText reads it as ''.
            if ($null -ne $node -and $node -is [System.Xml.XmlElement] -and $node.GetAttribute('Name')) { $data[$node.GetAttribute('Name')] = $node.InnerText }
        }
        return $data
    }
    function Get-Number($data, $name) {
        if ($data.ContainsKey($name) -and $data[$name] -match '^\d+$') { return [double]$data[$name] }
        return $null
    }
    $log = 'Microsoft-Windows-Diagnostics-Performance/Operational'
    $boots = @()
    foreach ($record in (Get-ProbeEvents @{ LogName = $log; Id = 100 } 30)) {
        $data = Get-EventData $record
        $boots += [ordered]@{
            observedAt                       = (ConvertTo-ProbeTime $record.TimeCreated)
            bootTimeMs                       = (Get-Number $data 'BootTime')
            mainPathBootTimeMs               = (Get-Number $data 'MainPathBootTime')
            postBootTimeMs                   = (Get-Number $data 'BootPostBootTime')
            interactiveLogonProcessingTimeMs = (Get-Number $data 'UserLogonWaitDuration')
            userProfileProcessingTimeMs      = (Get-Number $data 'BootUserProfileProcessingTime')
            explorerInitTimeMs               = (Get-Number $data 'BootExplorerInitTime')
            otherLogonInitActivityDurationMs = (Get-Number $data 'OtherLogonInitActivityDuration')
            driverInitTimeMs                 = (Get-Number $data 'BootDriverInitTime')
            devicesInitTimeMs                = (Get-Number $data 'BootDevicesInitTime')
            criticalServicesInitTimeMs       = (Get-Number $data 'BootCriticalServicesInitTime')
            startupAppCount                  = (Get-Number $data 'BootNumStartupApps')
        }
    }
    $contributors = @()
    # 101-110 name the applications, drivers and services that degraded a boot.
    foreach ($record in (Get-ProbeEvents @{ LogName = $log; Id = @(101, 102, 103, 104, 105, 106, 107, 108, 109, 110) } 25)) {
        $data = Get-EventData $record
        $friendly = $null; $file = $null
        if ($data.ContainsKey('FriendlyName')) { $friendly = $data['FriendlyName'] }
        if ($data.ContainsKey('Name')) { $file = $data['Name'] }
        $contributors += [ordered]@{
            friendlyName      = $friendly
            fileName          = $file
            eventId           = [int]$record.Id
            degradationTimeMs = (Get-Number $data 'DegradationTime')
            totalTimeMs       = (Get-Number $data 'TotalTime')
            observedAt        = (ConvertTo-ProbeTime $record.TimeCreated)
        }
    }
    [ordered]@{ boots = @($boots); contributors = @($contributors); probeErrors = @() }
}

$interpret = {
    param($facts)
    # A boot past two minutes is slow and past three very slow; a sign-in wait past 30 s is slow.
    $slowBootMs = 120000; $verySlowBootMs = 180000; $slowLogonMs = 30000
    $boots = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'boots')
    $contributors = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'contributors')
    if ($boots.Count -eq 0) {
        return (New-TelvoraSignal -Id 'performance.bootLogon' -Status 'unknown' -Description 'Windows has recorded no boot performance data.')
    }
    $slow = 0; $verySlow = 0; $slowLogon = 0
    $times = @()
    $recent = @()
    foreach ($boot in $boots) {
        $time = Get-TelvoraValue $boot 'bootTimeMs'
        if ($null -ne $time) {
            $times += [double]$time
            if ($time -ge $slowBootMs) { $slow++ }
            if ($time -ge $verySlowBootMs) { $verySlow++ }
        }
        $logon = [double](Get-TelvoraValue $boot 'interactiveLogonProcessingTimeMs' 0) + [double](Get-TelvoraValue $boot 'userProfileProcessingTimeMs' 0)
        if ($logon -ge $slowLogonMs) { $slowLogon++ }
        $recent += [ordered]@{ observedAt = (Get-TelvoraValue $boot 'observedAt'); bootTimeMs = $time }
    }
    $median = $null
    if ($times.Count -gt 0) {
        $sorted = @($times | Sort-Object)
        $middle = [math]::Floor($sorted.Count / 2)
        if ($sorted.Count % 2 -eq 1) { $median = $sorted[$middle] } else { $median = ($sorted[$middle - 1] + $sorted[$middle]) / 2 }
    }
    $latest = $boots[0]
    $latestTime = Get-TelvoraValue $latest 'bootTimeMs'
    $status = 'ok'
    if ($slow -ge 2 -or $slowLogon -ge 2) { $status = 'warning' }
    $rawData = [ordered]@{
        latest            = $latest
        slowBootCount     = $slow
        verySlowBootCount = $verySlow
        slowLogonCount    = $slowLogon
        medianBootTimeMs  = $median
        recentBoots       = $recent
        contributorEvents = $contributors
    }
    $seconds = 'unknown'
    if ($null -ne $latestTime) { $seconds = [math]::Round($latestTime / 1000) }
    New-TelvoraSignal -Id 'performance.bootLogon' -Status $status -Description "The latest boot took $seconds s; $slow of $($boots.Count) recent boots were slow." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'boot-logon' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

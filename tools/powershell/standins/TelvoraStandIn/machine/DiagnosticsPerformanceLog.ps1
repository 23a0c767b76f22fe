# Boot performance records (100) and the boot's degradation contributors (101-110) in the
# Diagnostics-Performance log, from the profile's bootLogon. The profile details the latest boot
# and gives only the duration of the others: they take the latest one's phases, and as many of
# them as the profile counts slow sign-ins (a wait of half a minute or more) wait that long.
function New-StandInBootRecord {
    param([datetime]$Time, [hashtable]$Phases)
    $invariant = [Globalization.CultureInfo]::InvariantCulture
    $boot = [int64]$Phases.bootTimeMs
    $main = [int64]$Phases.mainPathBootTimeMs
    $start = $Time.AddMilliseconds(-$boot)
    $data = [ordered]@{
        BootTsVersion = '2'; BootStartTime = $start.ToString('yyyy-MM-ddTHH:mm:ss.fffffff00Z', $invariant); BootEndTime = $Time.ToString('yyyy-MM-ddTHH:mm:ss.fffffff00Z', $invariant)
        SystemBootInstance = '42'; UserBootInstance = '40'; BootTime = [string]$boot; MainPathBootTime = [string]$main; BootKernelInitTime = '18'
        BootDriverInitTime = [string]$Phases.driverInitTimeMs; BootDevicesInitTime = [string]$Phases.devicesInitTimeMs; BootPrefetchInitTime = '0'; BootPrefetchBytes = '0'
        BootAutoChkTime = '0'; BootSmssInitTime = '1830'; BootCriticalServicesInitTime = [string]$Phases.criticalServicesInitTimeMs
        BootUserProfileProcessingTime = [string]$Phases.userProfileProcessingTimeMs; BootMachineProfileProcessingTime = '0'; BootExplorerInitTime = [string]$Phases.explorerInitTimeMs
        BootNumStartupApps = [string]$Phases.startupAppCount; BootPostBootTime = [string]$Phases.postBootTimeMs; BootIsRebootAfterInstall = 'false'
        BootRootCauseStepImprovementBits = '0'; BootRootCauseGradualImprovementBits = '0'; BootRootCauseStepDegradationBits = '0'; BootRootCauseGradualDegradationBits = '0'
        BootIsDegradation = 'false'; BootIsStepDegradation = 'false'; BootIsGradualDegradation = 'false'; BootImprovementDelta = '0'; BootDegradationDelta = '0'; BootIsRootCauseIdentified = 'false'
        OSLoaderDuration = '612'; BootPNPInitStartTimeMS = '18'; BootPNPInitDuration = '1204'; OtherKernelInitDuration = '310'; SystemPNPInitStartTimeMS = '2044'; SystemPNPInitDuration = '880'
        SessionInitStartTimeMS = '2930'; Session0InitDuration = '1410'; Session1InitDuration = '402'; SessionInitOtherDuration = '380'; WinLogonStartTimeMS = '5122'
        OtherLogonInitActivityDuration = [string]$Phases.otherLogonInitActivityDurationMs; UserLogonWaitDuration = [string]$Phases.interactiveLogonProcessingTimeMs
    }
    $level = 3
    if ($boot -ge 120000) { $level = 2 }
    @{
        ProviderName = 'Microsoft-Windows-Diagnostics-Performance'
        Id           = 100
        Level        = $level
        TimeCreated  = $Time
        Message      = "Windows has started up:`r`n     Boot Duration`t`t:  ${boot}ms`r`n     IsDegradation`t`t:  false`r`n     Incident Time (UTC)`t:  $($start.ToString('yyyy-MM-ddTHH:mm:ss.fffffff00Z', $invariant))"
        Data         = $data
    }
}

function New-StandInBootContributor {
    param($Entry)
    $invariant = [Globalization.CultureInfo]::InvariantCulture
    $time = ConvertFrom-StandInTime $Entry.observedAt
    if ($null -eq $time) { return }
    $id = [int]$Entry.eventId
    $subject = switch ($id) {
        101 { 'This application took longer than usual to start up' }
        102 { 'This driver took longer to initialize' }
        103 { 'This startup service took longer than expected to startup' }
        109 { 'This device took longer to initialize' }
        default { 'This operation took longer than usual to complete' }
    }
    $total = [string]$Entry['totalTimeMs']; $degradation = [string]$Entry['degradationTimeMs']
    @{
        ProviderName = 'Microsoft-Windows-Diagnostics-Performance'
        Id           = $id
        Level        = 3
        TimeCreated  = $time
        Message      = "$subject, resulting in a performance degradation in the system start up process:`r`n     File Name`t`t:  $($Entry['fileName'])`r`n     Friendly Name`t`t:  $($Entry['friendlyName'])`r`n     Version`t`t:  `r`n     Total Time`t`t:  ${total}ms`r`n     Degradation Time`t:  ${degradation}ms`r`n     Incident Time (UTC)`t:  $($time.ToString('yyyy-MM-ddTHH:mm:ss.fffffff00Z', $invariant))"
        Data         = [ordered]@{ Name = [string]$Entry['fileName']; FriendlyName = [string]$Entry['friendlyName']; Version = ''; TotalTime = $total; DegradationTime = $degradation; IncidentTime = $time.ToString('o', $invariant) }
    }
}

Register-StandInEventSource -LogName 'Microsoft-Windows-Diagnostics-Performance/Operational' -Events {
    param($Machine)
    $bootLogon = $Machine.model['bootLogon']
    if ($null -eq $bootLogon -or $null -eq $bootLogon['latest']) { return }
    $latest = $bootLogon.latest
    $phases = @{}
    foreach ($name in @('bootTimeMs', 'mainPathBootTimeMs', 'postBootTimeMs', 'interactiveLogonProcessingTimeMs', 'userProfileProcessingTimeMs', 'explorerInitTimeMs', 'otherLogonInitActivityDurationMs', 'driverInitTimeMs', 'devicesInitTimeMs', 'criticalServicesInitTimeMs', 'startupAppCount')) {
        $phases[$name] = 0
        if ($null -ne $latest[$name]) { $phases[$name] = [int64]$latest[$name] }
    }
    $slowWaitMs = 30000
    $slowLeft = 0
    if ($null -ne $bootLogon['slowLogonCount']) { $slowLeft = [int]$bootLogon.slowLogonCount }
    if ($phases.interactiveLogonProcessingTimeMs + $phases.userProfileProcessingTimeMs -ge $slowWaitMs) { $slowLeft-- }
    $latestTime = ConvertFrom-StandInTime $latest.observedAt
    $boots = @()
    if ($bootLogon.Contains('recentBoots')) { $boots = @($bootLogon.recentBoots) }
    if ($null -ne $latestTime) { New-StandInBootRecord -Time $latestTime -Phases $phases }
    foreach ($boot in $boots) {
        $time = ConvertFrom-StandInTime $boot.observedAt
        if ($null -eq $time -or ($null -ne $latestTime -and [math]::Abs(($time - $latestTime).TotalSeconds) -lt 1)) { continue }
        $other = $phases.Clone()
        $other.bootTimeMs = [int64]$boot.bootTimeMs
        $other.mainPathBootTimeMs = [math]::Min($phases.mainPathBootTimeMs, $other.bootTimeMs)
        $other.postBootTimeMs = $other.bootTimeMs - $other.mainPathBootTimeMs
        $wait = $phases.interactiveLogonProcessingTimeMs
        if ($slowLeft -gt 0) {
            $wait = [math]::Max($wait, $slowWaitMs - $phases.userProfileProcessingTimeMs + 1500)
            $slowLeft--
        } elseif ($wait + $phases.userProfileProcessingTimeMs -ge $slowWaitMs) {
            $wait = [math]::Max(0, $slowWaitMs - $phases.userProfileProcessingTimeMs - 2500)
        }
        $other.interactiveLogonProcessingTimeMs = $wait
        New-StandInBootRecord -Time $time -Phases $other
    }
    if ($bootLogon.Contains('contributorEvents')) {
        foreach ($entry in @($bootLogon.contributorEvents)) { New-StandInBootContributor $entry }
    }
}

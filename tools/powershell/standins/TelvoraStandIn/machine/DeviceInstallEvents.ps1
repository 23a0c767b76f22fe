# Driver installations, from the profile's recentChanges "driverOrDevice" entries (whose text is
# Driver Management's message). Windows records each twice: Kernel-PnP's "device configured"
# record (400) in its Configuration log, and UserPnp's "driver installed" record (20001, with the
# driver's description, the device's name) in the System log.
function Get-StandInDriverInstallation {
    param($Machine)
    $recent = $Machine.model['recentChanges']
    if ($null -eq $recent -or -not $recent.Contains('changes')) { return }
    $changes = @(@($recent.changes) | Where-Object { [string]$_.kind -eq 'driverOrDevice' })
    $times = ConvertFrom-StandInEventTimes -Entries $changes -Field 'observedAt'
    for ($index = 0; $index -lt $changes.Count; $index++) {
        $change = $changes[$index]; $time = $times[$index]
        if ($null -eq $time) { continue }
        $driver = 'oem0.inf'; $instance = ''
        if ([string]$change.description -match 'install driver (\S+) for Device Instance ID (.+?)\.?$') { $driver = $Matches[1]; $instance = $Matches[2] }
        @{ time = $time; driver = $driver; instance = $instance; name = [string]$change.entity }
    }
}

Register-StandInEventSource -LogName 'System' -Events {
    param($Machine)
    foreach ($installation in @(Get-StandInDriverInstallation $Machine)) {
        if (Test-StandInSystemLogListed -Machine $Machine -Provider 'Microsoft-Windows-UserPnp' -Id 20001 -Time $installation.time) { continue }
        @{
            ProviderName = 'Microsoft-Windows-UserPnp'
            Id           = 20001
            Level        = 4
            TimeCreated  = $installation.time
            Message      = "Driver Management concluded the process to install driver $($installation.driver) for Device Instance ID $($installation.instance) with the following status: 0x0."
            UserData     = @{ name = 'InstallDeviceID'; namespace = 'http://manifests.microsoft.com/win/2004/08/windows/userpnp'; data = [ordered]@{ DriverName = $installation.driver; DriverVersion = ''; DriverProvider = ''; DeviceInstanceID = $installation.instance; SetupClass = ''; RebootOption = 'false'; UpgradeDevice = 'false'; IsDriverOEM = 'true'; InstallStatus = '0x0'; DriverDescription = $installation.name } }
        }
    }
}

Register-StandInEventSource -LogName 'Microsoft-Windows-Kernel-PnP/Configuration' -Events {
    param($Machine)
    foreach ($installation in @(Get-StandInDriverInstallation $Machine)) {
        @{
            ProviderName = 'Microsoft-Windows-Kernel-PnP'
            Id           = 400
            Level        = 4
            TimeCreated  = $installation.time
            Message      = "Device $($installation.instance) was configured.`r`n`r`nDriver Name: $($installation.driver)`r`nClass Guid: `r`nDriver Date: `r`nDriver Version: `r`nDriver Provider: `r`nDriver Section: `r`nDriver Rank: 0xFF0000`r`nMatching Device Id: `r`nOutranked Drivers: `r`nDevice Updated: true`r`nParent Device: "
            Data         = [ordered]@{ DeviceInstanceId = $installation.instance; DriverName = $installation.driver; ClassGuid = ''; DriverDate = ''; DriverVersion = ''; DriverProvider = ''; DriverInbox = 'false'; DriverSection = ''; DriverRank = '0xFF0000'; MatchingDeviceId = ''; OutrankedDrivers = ''; DeviceUpdated = 'true'; Status = '0x0'; ParentDeviceInstanceId = '' }
        }
    }
}

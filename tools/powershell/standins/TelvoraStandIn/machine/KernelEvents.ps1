# Starts, shutdowns and unexpected restarts in the System log, from the profile's recentChanges:
# the kernel's start (12) and shutdown (13) records, the power manager's unclean-restart record
# (Kernel-Power 41), the event log service's unexpected-shutdown record (6008) and planned
# shutdowns and restarts (User32 1074). An event the profile's System log listing holds is written
# as listed (machine/SystemLog.ps1).
Register-StandInEventSource -LogName 'System' -Events {
    param($Machine)
    $recent = $Machine.model['recentChanges']
    if ($null -eq $recent -or -not $recent.Contains('changes')) { return }
    $invariant = [Globalization.CultureInfo]::InvariantCulture
    $written = @('Microsoft-Windows-Kernel-General|12', 'Microsoft-Windows-Kernel-General|13', 'Microsoft-Windows-Kernel-Power|41', 'EventLog|6008', 'User32|1074')
    $changes = @(@($recent.changes) | Where-Object { $written -contains ([string]$_.provider + '|' + [int]$_.eventId) })
    $times = ConvertFrom-StandInEventTimes -Entries $changes -Field 'observedAt'
    for ($index = 0; $index -lt $changes.Count; $index++) {
        $change = $changes[$index]; $time = $times[$index]
        $provider = [string]$change.provider
        $id = [int]$change.eventId
        if ($null -eq $time -or (Test-StandInSystemLogListed -Machine $Machine -Provider $provider -Id $id -Time $time)) { continue }
        $stamp = $time.ToString('yyyy-MM-ddTHH:mm:ss.fffffff00Z', $invariant)
        $logged = $null
        switch ("$provider|$id") {
            'Microsoft-Windows-Kernel-General|12' {
                $logged = @{ Level = 4; Message = "The operating system started at system time $([char]0x200E)$stamp."; Data = [ordered]@{ MajorVersion = '10'; MinorVersion = '0'; BuildVersion = '22631'; QfeVersion = '4460'; ServiceVersion = '0'; BootMode = '0'; StartTime = $stamp } }
            }
            'Microsoft-Windows-Kernel-General|13' {
                $logged = @{ Level = 4; Message = "The operating system is shutting down at system time $([char]0x200E)$stamp."; Data = [ordered]@{ StopTime = $stamp } }
            }
            # The profile words these two as the log does.
            'Microsoft-Windows-Kernel-Power|41' {
                $logged = @{ Level = 1; Message = [string]$change.description; Data = [ordered]@{ BugcheckCode = '0'; BugcheckParameter1 = '0x0'; BugcheckParameter2 = '0x0'; BugcheckParameter3 = '0x0'; BugcheckParameter4 = '0x0'; SleepInProgress = '0'; PowerButtonTimestamp = '0' } }
            }
            'EventLog|6008' {
                $local = $time.ToLocalTime()
                $logged = @{ Level = 2; Message = [string]$change.description; Data = [ordered]@{ Time = $local.ToString('h:mm:ss tt', $invariant); Date = $local.ToString('M/d/yyyy', $invariant) } }
            }
            'User32|1074' {
                $type = 'restart'
                if ([string]$change.kind -match 'Shutdown') { $type = 'power off' }
                $logged = @{ Level = 4; Message = "The process C:\Windows\system32\shutdown.exe ($($Machine.computerName)) has initiated the $type of computer $($Machine.computerName) on behalf of user NT AUTHORITY\SYSTEM for the following reason: No title for this reason could be found`r`n Reason Code: 0x800000ff`r`n Shutdown Type: $type`r`n Comment: "; Data = [ordered]@{ param1 = 'C:\Windows\system32\shutdown.exe'; param2 = [string]$Machine.computerName; param3 = 'No title for this reason could be found'; param4 = '0x800000ff'; param5 = $type; param6 = ''; param7 = 'NT AUTHORITY\SYSTEM' } }
            }
        }
        if ($null -eq $logged) { continue }
        $logged.ProviderName = $provider
        $logged.Id = $id
        $logged.TimeCreated = $time
        $logged
    }
}

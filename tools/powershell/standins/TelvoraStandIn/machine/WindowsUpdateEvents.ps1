# Successful update installations (WindowsUpdateClient 19) in the System log: those the profile's
# eventLog lists and the installations among its recentChanges.
function New-StandInUpdateInstalledEvent {
    param([string]$Title, [datetime]$Time)
    $digest = [Security.Cryptography.MD5]::HashData([Text.Encoding]::UTF8.GetBytes($Title))
    @{
        ProviderName = 'Microsoft-Windows-WindowsUpdateClient'
        Id           = 19
        Level        = 4
        TimeCreated  = $Time
        Message      = "Installation Successful: Windows successfully installed the following update: $Title"
        Data         = [ordered]@{ updateTitle = $Title; updateGuid = ([guid]::new($digest)).ToString('B'); updateRevisionNumber = '1'; serviceGuid = '{7971f918-a847-4430-9279-4a52d1efe18d}' }
    }
}

Register-StandInEventSource -LogName 'System' -Events {
    param($Machine)
    $model = $Machine.model
    # Record order, which decides between events of the same instant: the changes' installations, then the listing.
    if ($null -ne $model['recentChanges'] -and $model.recentChanges.Contains('changes')) {
        $changes = @(@($model.recentChanges.changes) | Where-Object { [string]$_.provider -eq 'Microsoft-Windows-WindowsUpdateClient' -and [int]$_.eventId -eq 19 })
        $times = ConvertFrom-StandInEventTimes -Entries $changes -Field 'observedAt'
        for ($index = 0; $index -lt $changes.Count; $index++) {
            $change = $changes[$index]; $time = $times[$index]
            if ($null -eq $time -or (Test-StandInSystemLogListed -Machine $Machine -Provider 'Microsoft-Windows-WindowsUpdateClient' -Id 19 -Time $time)) { continue }
            New-StandInUpdateInstalledEvent -Title ([string]$change.description) -Time $time
        }
    }
    if ($null -ne $model['eventLog'] -and $model.eventLog.Contains('successfulUpdateEvents')) {
        $entries = @($model.eventLog.successfulUpdateEvents)
        $times = ConvertFrom-StandInEventTimes -Entries $entries -Field 'timeCreated'
        for ($index = 0; $index -lt $entries.Count; $index++) {
            $entry = $entries[$index]; $time = $times[$index]
            if ($null -eq $time) { continue }
            $title = [string]$entry.message
            if ($title -match 'following update:\s*(.+)$') { $title = $Matches[1].Trim() }
            New-StandInUpdateInstalledEvent -Title $title -Time $time
        }
    }
}

# Windows Installer's product installations (11707) and removals (11724) in the Application log,
# from the profile's recentChanges.
Register-StandInEventSource -LogName 'Application' -Events {
    param($Machine)
    $recent = $Machine.model['recentChanges']
    if ($null -eq $recent -or -not $recent.Contains('changes')) { return }
    $changes = @(@($recent.changes) | Where-Object { [string]$_.provider -eq 'MsiInstaller' })
    $times = ConvertFrom-StandInEventTimes -Entries $changes -Field 'observedAt'
    for ($index = 0; $index -lt $changes.Count; $index++) {
        $change = $changes[$index]; $time = $times[$index]
        $id = [int]$change.eventId
        $outcome = switch ($id) { 11707 { 'Installation completed successfully.' } 11724 { 'Removal completed successfully.' } default { $null } }
        if ($null -eq $outcome) { continue }
        if ($null -eq $time) { continue }
        $text = "Product: $([string]$change.entity) -- $outcome"
        @{
            ProviderName = 'MsiInstaller'
            Id           = $id
            Level        = 4
            TimeCreated  = $time
            Message      = $text
            Data         = [ordered]@{ Message = $text; Data1 = '(NULL)'; Data2 = '(NULL)'; Data3 = '(NULL)'; Data4 = '(NULL)'; Data5 = '(NULL)'; Data6 = '' }
        }
    }
}

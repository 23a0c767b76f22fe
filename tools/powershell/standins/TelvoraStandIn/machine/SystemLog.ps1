# The System log's error, critical and warning events as the profile lists them (eventLog). Other
# areas add the events the profile describes under other signals (hardware errors, starts and
# shutdowns, update installations, driver installations); an event the listing already holds is
# written once, as listed, except a hardware error, which machine/HardwareErrors.ps1 writes with
# the severity the profile gives it.
function Get-StandInEventKey {
    # Provider, id and second: what tells one logged event from another across the profile's lists.
    param([string]$Provider, [int]$Id, [datetime]$Time)
    return $Provider + '|' + $Id + '|' + [int64][math]::Floor($Time.Ticks / [TimeSpan]::TicksPerSecond)
}

function Test-StandInSystemLogListed {
    # Whether the profile's System log listing holds this event.
    param([Parameter(Mandatory = $true)] $Machine, [string]$Provider, [int]$Id, [datetime]$Time)
    $listed = $Machine['standInSystemLogListed']
    if ($null -eq $listed) {
        $listed = New-Object 'System.Collections.Generic.HashSet[string]'
        $eventLog = $Machine.model['eventLog']
        foreach ($name in @('errorEvents', 'warningEvents', 'successfulUpdateEvents')) {
            if ($null -eq $eventLog -or -not $eventLog.Contains($name)) { continue }
            $entries = @($eventLog[$name])
            $times = ConvertFrom-StandInEventTimes -Entries $entries -Field 'timeCreated'
            for ($index = 0; $index -lt $entries.Count; $index++) {
                if ($null -eq $times[$index]) { continue }
                [void]$listed.Add([string]$entries[$index].providerName + '|' + [int]$entries[$index].id + '|' + [int64][math]::Floor($times[$index].Ticks / [TimeSpan]::TicksPerSecond))
            }
        }
        # Runspaces share the machine: one writer at a time.
        [System.Threading.Monitor]::Enter($Machine.SyncRoot)
        try { $Machine['standInSystemLogListed'] = $listed } finally { [System.Threading.Monitor]::Exit($Machine.SyncRoot) }
    }
    return $listed.Contains((Get-StandInEventKey $Provider $Id $Time))
}

Register-StandInEventSource -LogName 'System' -Events {
    param($Machine)
    $eventLog = $Machine.model['eventLog']
    if ($null -eq $eventLog) { return }
    $described = New-Object 'System.Collections.Generic.HashSet[string]'
    $hardware = $Machine.model['hardwareReliability']
    if ($null -ne $hardware -and $hardware.Contains('wheaEvents')) {
        foreach ($entry in @($hardware.wheaEvents)) {
            $time = ConvertFrom-StandInTime $entry.observedAt
            if ($null -ne $time) { [void]$described.Add((Get-StandInEventKey ([string]$entry.provider) ([int]$entry.eventId) $time)) }
        }
    }
    $levels = @{ 'Critical' = 1; 'Error' = 2; 'Warning' = 3; 'Information' = 4 }
    foreach ($list in @(@{ name = 'errorEvents'; level = 2 }, @{ name = 'warningEvents'; level = 3 })) {
        if (-not $eventLog.Contains($list.name)) { continue }
        $entries = @($eventLog[$list.name])
        $times = ConvertFrom-StandInEventTimes -Entries $entries -Field 'timeCreated'
        for ($index = 0; $index -lt $entries.Count; $index++) {
            $entry = $entries[$index]; $time = $times[$index]
            if ($null -eq $time) { continue }
            $provider = [string]$entry.providerName
            $id = [int]$entry.id
            if ($described.Count -gt 0 -and $described.Contains($provider + '|' + $id + '|' + [int64][math]::Floor($time.Ticks / [TimeSpan]::TicksPerSecond))) { continue }
            $level = $list.level
            if ($null -ne $entry['level'] -and $levels.ContainsKey([string]$entry.level)) { $level = $levels[[string]$entry.level] }
            @{ ProviderName = $provider; Id = $id; Level = $level; TimeCreated = $time; Message = [string]$entry.message }
        }
    }
}

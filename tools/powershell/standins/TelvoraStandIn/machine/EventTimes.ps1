# When the machine's logged events happened: the profile's times ("@-3d4h20m" before the scan, or
# absolute), converted a list at a time, as a profile can hold thousands of events per log.
$script:RelativeEventTime = [regex]::new('^@-(?:(\d+(?:\.\d+)?)d)?(?:(\d+)h)?(?:(\d+)m)?(?:(\d+)s)?$')

function ConvertFrom-StandInEventTimes {
    # The UTC times of the entries' Field, in their order ($null where there is none).
    param([object[]]$Entries, [Parameter(Mandatory = $true)][string]$Field)
    $now = Get-StandInNow
    $invariant = [Globalization.CultureInfo]::InvariantCulture
    $times = New-Object 'System.Collections.Generic.List[object]'
    foreach ($entry in $Entries) {
        $text = $null
        if ($null -ne $entry) { $text = $entry[$Field] }
        $match = $null
        if ($text -is [string]) { $match = $script:RelativeEventTime.Match($text) }
        if ($null -ne $match -and $match.Success) {
            $groups = $match.Groups
            $offset = [TimeSpan]::Zero
            if ($groups[1].Success) { $offset += [TimeSpan]::FromDays([double]::Parse($groups[1].Value, $invariant)) }
            if ($groups[2].Success) { $offset += [TimeSpan]::FromHours([int]$groups[2].Value) }
            if ($groups[3].Success) { $offset += [TimeSpan]::FromMinutes([int]$groups[3].Value) }
            if ($groups[4].Success) { $offset += [TimeSpan]::FromSeconds([int]$groups[4].Value) }
            $times.Add($now - $offset)
        } else {
            $times.Add((ConvertFrom-StandInTime $text))
        }
    }
    return , $times
}

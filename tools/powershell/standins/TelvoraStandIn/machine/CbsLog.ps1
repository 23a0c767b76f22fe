# The servicing log, Windows\Logs\CBS\CBS.log: the model's cbs.lines ({at, level, component,
# text}) in the log's own layout and local time, oldest first as the servicing stack appends them.
# The simulator derives the servicing figures from the same lines.

function Format-StandInCbsLine {
    param([datetime]$At, [string]$Level, [string]$Component, [string]$Text)
    return ('{0}, {1,-22}{2,-7}{3}' -f $At.ToLocalTime().ToString('yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture), $Level, $Component, $Text)
}

Register-StandInArea -Name 'CbsLog' -Prepare {
    param($Machine, $Root)
    $entries = @()
    $cbs = $Machine.model['cbs']
    if ($cbs -is [System.Collections.IDictionary] -and $cbs['lines']) {
        foreach ($line in @($cbs['lines'])) {
            $at = ConvertFrom-StandInTime $line['at']
            if ($null -eq $at) { continue }
            $level = if ($line['level']) { [string]$line['level'] } else { 'Info' }
            $component = if ($line['component']) { [string]$line['component'] } else { 'CBS' }
            $entries += [pscustomobject]@{ at = $at; text = (Format-StandInCbsLine -At $at -Level $level -Component $component -Text ([string]$line['text'])) }
        }
    }
    if ($entries.Count -eq 0) {
        # Every running system has a servicing log, if only its start.
        $at = (Get-StandInNow).AddHours(-1)
        $entries += [pscustomobject]@{ at = $at; text = (Format-StandInCbsLine -At $at -Level 'Info' -Component 'CBS' -Text 'TI: --- Initializing Trusted Installer ---') }
    }
    $folder = [IO.Path]::Combine($Root, 'Windows', 'Logs', 'CBS')
    [void][IO.Directory]::CreateDirectory($folder)
    $text = (@($entries | Sort-Object -Property at -Stable | ForEach-Object { $_.text }) -join "`r`n") + "`r`n"
    [IO.File]::WriteAllText([IO.Path]::Combine($folder, 'CBS.log'), $text)
}

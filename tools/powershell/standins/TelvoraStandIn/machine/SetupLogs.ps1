# The Windows Setup (Panther) logs: each log of the model's panther.analyzedLogs, written at its
# path on the fake drive with its last write time. The newest of those written in the last 30
# days carries the failure lines of the last upgrade attempt: lines naming each error code, setup
# phase, operation, driver and driver package of the model, the failure classes no code already
# implies, and further lines of the same failure up to panther.failureLineCount.

$script:SetupWindowDays = 30

function Get-StandInPantherValue {
    param($Panther, [string]$Name)
    return @(@($Panther[$Name]) | ForEach-Object { if ($_ -is [System.Collections.IDictionary]) { [string]$_['value'] } else { [string]$_ } } | Where-Object { $_ })
}

function Get-StandInSetupFailureText {
    # What Setup writes about the failed attempt, as "component text" pairs.
    param($Panther)
    $codes = @(Get-StandInPantherValue $Panther 'errorCodes' | ForEach-Object { '0x' + $_.Substring(2) })
    $texts = New-Object System.Collections.Generic.List[string]
    if ($codes.Count -gt 0) { $texts.Add('MOUPG  SetupHost::Execute: Setup failed with result ' + ($codes -join ' - ')) }
    foreach ($phase in Get-StandInPantherValue $Panther 'phases') { $texts.Add("MOUPG  The installation could not finish the $phase phase.") }
    foreach ($operation in Get-StandInPantherValue $Panther 'operations') { $texts.Add("SP     Operation failed: $operation") }
    foreach ($driver in Get-StandInPantherValue $Panther 'drivers') { $texts.Add("PnP    Migration of $driver did not complete.") }
    foreach ($inf in Get-StandInPantherValue $Panther 'infFiles') { $texts.Add("PnP    Package $inf was not staged for the new system.") }
    $upper = @(Get-StandInPantherValue $Panther 'errorCodes' | ForEach-Object { $_.ToUpperInvariant() })
    if ($Panther['driverFailure'] -and $upper -notcontains '0XC1900101') { $texts.Add('PnP    A boot-critical driver failed to install.') }
    if ($Panther['insufficientStorage'] -and $upper -notcontains '0X80070070') { $texts.Add('SP     Not enough disk space to continue the installation.') }
    if ($Panther['compatibilityBlock'] -and $upper -notcontains '0XC1900208' -and $upper -notcontains '0XC1900200') { $texts.Add('MOUPG  Compatibility block found; setup cannot continue.') }
    if ($Panther['servicingFailure'] -and $upper -notcontains '0X800F0922' -and $upper -notcontains '0X800F081F') { $texts.Add('SP     CBS package operation failed.') }
    $count = [int]$Panther['failureLineCount']
    $repeat = if ($codes.Count -gt 0) { 'MOUPG  CSetupManager::ExecuteInstallMode: Result = ' + $codes[0] } else { 'MOUPG  CSetupManager::ExecuteInstallMode: the installation did not complete.' }
    while ($texts.Count -lt $count) { $texts.Add($repeat) }
    return $texts
}

function Write-StandInSetupLog {
    param([string]$Path, [datetime]$LastWrite, [string[]]$FailureText)
    $lines = New-Object System.Collections.Generic.List[string]
    $at = $LastWrite.AddSeconds(-($FailureText.Count + 3))
    $stamp = { param($time) $time.ToLocalTime().ToString('yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture) }
    $lines.Add((& $stamp $at) + ', Info                  MOUPG  SetupHost::Initialize: CmdLine = [/Install /Media /InstallFile C:\$WINDOWS.~BT\Sources\Setup.exe]')
    $lines.Add((& $stamp $at.AddSeconds(1)) + ', Info                  SP     Setup platform initialized.')
    $index = 2
    foreach ($text in $FailureText) {
        $lines.Add((& $stamp $at.AddSeconds($index)) + ', Error                 ' + $text)
        $index++
    }
    $lines.Add((& $stamp $LastWrite) + ', Info                  MOUPG  SetupHost: Setup finished its session.')
    [void][IO.Directory]::CreateDirectory([IO.Path]::GetDirectoryName($Path))
    [IO.File]::WriteAllText($Path, ($lines -join "`r`n") + "`r`n")
    [IO.File]::SetLastWriteTimeUtc($Path, $LastWrite)
}

Register-StandInArea -Name 'SetupLogs' -Prepare {
    param($Machine, $Root)
    $panther = $Machine.model['panther']
    if ($panther -isnot [System.Collections.IDictionary]) { return }
    $logs = @()
    foreach ($entry in @($panther['analyzedLogs'])) {
        if ($entry -isnot [System.Collections.IDictionary] -or -not $entry['path']) { continue }
        $written = ConvertFrom-StandInTime $entry['lastWriteTime']
        if ($null -eq $written) { continue }
        $relative = ([string]$entry['path']) -replace '^[A-Za-z]:\\', ''
        $logs += [pscustomobject]@{ path = [IO.Path]::Combine([string[]](@($Root) + $relative.Split('\'))); written = $written }
    }
    $since = (Get-StandInNow).AddDays(-$script:SetupWindowDays)
    $newest = @($logs | Where-Object { $_.written -ge $since } | Sort-Object -Property written -Descending | Select-Object -First 1)
    foreach ($log in $logs) {
        $failures = @()
        if ($newest.Count -gt 0 -and $log.path -eq $newest[0].path) { $failures = @(Get-StandInSetupFailureText $panther) }
        Write-StandInSetupLog -Path $log.path -LastWrite $log.written -FailureText $failures
    }
}

# Windows Update on the stand-in machine: the client's installation history and restart state
# (the Microsoft.Update.Session and Microsoft.Update.SystemInfo COM objects), and the registry
# marks that servicing operations leave while they wait for a restart.
$script:RestartMarks = [ordered]@{
    'Windows Update'             = @{ key = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\WindowsUpdate\Auto Update\RebootRequired' }
    'Component Based Servicing'  = @{ key = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\RebootPending' }
    'Pending servicing packages' = @{ key = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Component Based Servicing\PackagesPending' }
}

function Get-StandInRestartReason {
    $pending = (Get-StandInModel).windowsUpdate.pendingReboot
    if ($null -eq $pending -or -not $pending.pending) { return @() }
    return @($pending.reasons | Where-Object { $_ })
}

Register-StandInRegistry -Keys {
    param($Machine)
    $reasons = @(Get-StandInRestartReason)
    $keys = @{}
    foreach ($reason in $script:RestartMarks.Keys) {
        if ($reasons -contains $reason) { $keys[$script:RestartMarks[$reason].key] = [ordered]@{ ([guid]::Empty.ToString()) = 1 } }
    }
    $session = [ordered]@{ ProtectionMode = 1 }
    if ($reasons -contains 'Pending file rename operations') {
        # Pairs of source and target, an empty target meaning "delete at restart".
        $session['PendingFileRenameOperations'] = [string[]]@('\??\C:\Windows\SoftwareDistribution\Download\staged.cab', '')
    }
    $keys['HKLM:\SYSTEM\CurrentControlSet\Control\Session Manager'] = $session
    $name = [string]$Machine.computerName
    $pendingName = $name
    if ($reasons -contains 'Computer rename') { $pendingName = $name + '-NEW' }
    $keys['HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ActiveComputerName'] = [ordered]@{ ComputerName = $name }
    $keys['HKLM:\SYSTEM\CurrentControlSet\Control\ComputerName\ComputerName'] = [ordered]@{ ComputerName = $pendingName }
    if ($reasons -contains 'Update installer') { $keys['HKLM:\SOFTWARE\Microsoft\Updates'] = [ordered]@{ UpdateExeVolatile = 1 } }
    $keys
}

function Get-StandInUpdateHistory {
    # Newest first, as IUpdateSearcher.QueryHistory reads: the model's last successful update, the
    # update installations among recent changes, and the client's failures in the System log.
    $model = Get-StandInModel
    $entries = New-Object System.Collections.ArrayList
    $last = ConvertFrom-StandInTime $model.windowsUpdate.lastSuccessfulUpdate
    $lastTitle = $null
    $changes = @()
    if ($model.Contains('recentChanges') -and $null -ne $model.recentChanges -and $model.recentChanges.Contains('changes')) { $changes = @($model.recentChanges.changes) }
    foreach ($change in $changes) {
        if ($null -eq $change -or [string]$change.kind -ne 'windowsUpdate') { continue }
        $time = ConvertFrom-StandInTime $change.observedAt
        if ($null -eq $time) { continue }
        if ($null -ne $last -and [math]::Abs(($time - $last).TotalSeconds) -lt 1) { $lastTitle = [string]$change.description; continue }
        [void]$entries.Add(@{ date = $time; title = [string]$change.description; resultCode = 2; hresult = 0 })
    }
    if ($null -ne $last) {
        if (-not $lastTitle) { $lastTitle = 'Cumulative Update for Windows' }
        [void]$entries.Add(@{ date = $last; title = $lastTitle; resultCode = 2; hresult = 0 })
    }
    $errors = @()
    if ($model.Contains('eventLog') -and $null -ne $model.eventLog -and $model.eventLog.Contains('errorEvents')) { $errors = @($model.eventLog.errorEvents) }
    foreach ($event in $errors) {
        if ($null -eq $event -or [string]$event.providerName -ne 'Microsoft-Windows-WindowsUpdateClient' -or [int]$event.id -ne 20) { continue }
        $time = ConvertFrom-StandInTime $event.timeCreated
        if ($null -eq $time) { continue }
        $title = 'Update'
        if ([string]$event.message -match 'following update with error (0x[0-9A-Fa-f]+): (.+)$') { $title = $Matches[2].Trim().TrimEnd('.') }
        $hresult = 0x80070002
        if ([string]$event.message -match '(0x[0-9A-Fa-f]{8})') { $hresult = [Convert]::ToInt32($Matches[1], 16) }
        [void]$entries.Add(@{ date = $time; title = $title; resultCode = 4; hresult = $hresult })
    }
    return @($entries | Sort-Object -Property @{ Expression = { $_.date }; Descending = $true })
}

function New-StandInUpdateHistoryEntry {
    param([Parameter(Mandatory = $true)] $Entry)
    $entry = [pscustomobject]@{
        Operation           = 1
        ResultCode          = [int]$Entry.resultCode
        HResult             = [int]$Entry.hresult
        # The client's dates are UTC without saying so.
        Date                = [datetime]::SpecifyKind(([datetime]$Entry.date).ToUniversalTime(), [DateTimeKind]::Unspecified)
        Title               = [string]$Entry.title
        Description         = [string]$Entry.title
        ClientApplicationID = 'UpdateOrchestrator'
        ServerSelection     = 2
        SupportUrl          = 'https://support.microsoft.com'
    }
    $entry.PSObject.TypeNames.Insert(0, 'System.__ComObject#{c2bfb780-4539-4132-ab8c-0a8772013ab6}')
    return $entry
}

function New-StandInUpdateComObject {
    # The COM objects of the update client; $null for any other class.
    param([Parameter(Mandatory = $true)][string]$ProgId)
    if ($ProgId -ieq 'Microsoft.Update.Session') {
        Assert-StandInAnswer -Subject @('Microsoft.Update.Session')
        $session = [pscustomobject]@{ ClientApplicationID = ''; ReadOnly = $false }
        $session | Add-Member -MemberType ScriptMethod -Name CreateUpdateSearcher -Value {
            $searcher = [pscustomobject]@{ Online = $true; ServerSelection = 0 }
            $searcher | Add-Member -MemberType ScriptMethod -Name GetTotalHistoryCount -Value { return @(Get-StandInUpdateHistory).Count }
            $searcher | Add-Member -MemberType ScriptMethod -Name QueryHistory -Value {
                param([int]$StartIndex, [int]$Count)
                $history = @(Get-StandInUpdateHistory)
                $result = New-Object System.Collections.ArrayList
                for ($index = $StartIndex; $index -lt [math]::Min($history.Count, $StartIndex + $Count); $index++) { [void]$result.Add((New-StandInUpdateHistoryEntry -Entry $history[$index])) }
                return , $result.ToArray()
            }
            $searcher.PSObject.TypeNames.Insert(0, 'System.__ComObject#{04c6895d-eaf2-4034-97f3-311de9be413a}')
            return $searcher
        }
        $session.PSObject.TypeNames.Insert(0, 'System.__ComObject#{918efd1e-b5d8-4c90-8540-aeb9bdc56f9d}')
        return $session
    }
    if ($ProgId -ieq 'Microsoft.Update.SystemInfo') {
        Assert-StandInAnswer -Subject @('Microsoft.Update.SystemInfo')
        $info = [pscustomobject]@{ RebootRequired = (@(Get-StandInRestartReason) -contains 'Windows Update'); OemHardwareSupportLink = '' }
        $info.PSObject.TypeNames.Insert(0, 'System.__ComObject#{ade87bf7-7b56-4275-8fab-b9b0e591844b}')
        return $info
    }
    return $null
}

# The component store (WinSxS) as DISM and the servicing API judge it: its state from the model's
# componentStore section, written where bin/dism.exe, bin/sfc.exe and Repair-WindowsImage read it.
# A RestoreHealth that repaired it leaves a marker; the model then changes as the simulator's own
# repair changes it.

function Get-StandInComponentStoreFolder {
    param([string]$Root)
    if (-not $Root) { $Root = $env:TELVORA_STANDIN_ROOT }
    return [IO.Path]::Combine($Root, 'Windows', 'WinSxS', 'StandIn')
}

function Get-StandInComponentStoreState {
    # The state the store is in now, repairs of this run included.
    $file = [IO.Path]::Combine((Get-StandInComponentStoreFolder), 'store.txt')
    foreach ($line in [IO.File]::ReadAllLines($file)) {
        if ($line.StartsWith('state=')) { return $line.Substring(6) }
    }
    return 'healthy'
}

function Set-StandInComponentStoreRestored {
    # What a successful RestoreHealth leaves, whichever of DISM's faces ran it.
    $folder = Get-StandInComponentStoreFolder
    $file = [IO.Path]::Combine($folder, 'store.txt')
    $lines = @([IO.File]::ReadAllLines($file) | ForEach-Object { if ($_.StartsWith('state=')) { 'state=healthy' } elseif ($_.StartsWith('errorCodes=')) { 'errorCodes=' } else { $_ } })
    [IO.File]::WriteAllLines($file, [string[]]$lines)
    [IO.File]::WriteAllText([IO.Path]::Combine($folder, 'restored'), [datetime]::UtcNow.ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture))
}

Register-StandInArea -Name 'ComponentStore' -Prepare {
    param($Machine, $Root)
    $store = $Machine.model['componentStore']
    $state = 'healthy'
    $codes = @()
    if ($store -is [System.Collections.IDictionary]) {
        if ($store['state']) { $state = [string]$store['state'] }
        if ($store['errorCodes']) { $codes = @($store['errorCodes'] | ForEach-Object { [string]$_ }) }
    }
    $build = '19045.0'
    $system = $Machine.model['system']
    if ($system -is [System.Collections.IDictionary] -and $system['windows'] -is [System.Collections.IDictionary]) {
        $windows = $system['windows']
        if ($windows['buildNumber']) { $build = '{0}.{1}' -f $windows['buildNumber'], [int]$windows['updateBuildRevision'] }
    }
    $folder = Get-StandInComponentStoreFolder -Root $Root
    [void][IO.Directory]::CreateDirectory($folder)
    $lines = @("state=$state", ('errorCodes=' + ($codes -join ',')), "imageVersion=10.0.$build", "toolVersion=10.0.$($build.Split('.')[0]).1")
    [IO.File]::WriteAllLines([IO.Path]::Combine($folder, 'store.txt'), [string[]]$lines)
} -Harvest {
    param($Machine, $Root)
    $marker = [IO.Path]::Combine((Get-StandInComponentStoreFolder -Root $Root), 'restored')
    if (-not [IO.File]::Exists($marker)) { return }
    $model = $Machine.model
    if ($model['componentStore'] -isnot [System.Collections.IDictionary]) { $model['componentStore'] = [ordered]@{} }
    $model['componentStore']['state'] = 'healthy'
    $model['componentStore']['errorCodes'] = @()
    $model['componentStore']['lastRepairAt'] = [IO.File]::ReadAllText($marker).Trim()
    # The servicing log now ends with the successful repair: nothing recent is actionable.
    $repairFailure = $false
    if ($model['cbs'] -is [System.Collections.IDictionary] -and $model['cbs']['systemFileRepairFailure']) { $repairFailure = [bool]$model['cbs']['systemFileRepairFailure'] }
    $model['cbs'] = [ordered]@{
        state                   = 'healthy'
        relevantLineCount       = 0
        latestRelevantAt        = $null
        corruptionIndicators    = $false
        repairSourceMissing     = $false
        systemFileRepairFailure = $repairFailure
        recurringErrors         = $false
    }
    Set-StandInMachineChanged
}

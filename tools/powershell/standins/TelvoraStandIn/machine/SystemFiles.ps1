# The protected system files as SFC verifies them: those the model's sfc section names as damaged
# when it reports integrity violations, listed where bin/sfc.exe reads them. An /scannow that
# repaired them leaves a marker; the model then changes as the simulator's own repair changes it.

Register-StandInArea -Name 'SystemFiles' -Prepare {
    param($Machine, $Root)
    $damaged = @()
    $sfc = $Machine.model['sfc']
    if ($sfc -is [System.Collections.IDictionary] -and [string]$sfc['state'] -eq 'integrityViolations') {
        $damaged = @($sfc['affectedFiles'] | Where-Object { $_ } | ForEach-Object { [string]$_ })
        # Violations without a named file still fail verification.
        if ($damaged.Count -eq 0) { $damaged = @('C:\Windows\System32\unknown.dll') }
    }
    $folder = [IO.Path]::Combine($Root, 'Windows', 'WinSxS', 'StandIn')
    [void][IO.Directory]::CreateDirectory($folder)
    [IO.File]::WriteAllLines([IO.Path]::Combine($folder, 'damaged-files.txt'), [string[]]$damaged)
} -Harvest {
    param($Machine, $Root)
    if (-not [IO.File]::Exists([IO.Path]::Combine($Root, 'Windows', 'WinSxS', 'StandIn', 'sfc-repaired'))) { return }
    $model = $Machine.model
    if ($model['sfc'] -isnot [System.Collections.IDictionary]) { $model['sfc'] = [ordered]@{} }
    $model['sfc']['state'] = 'healthy'
    $model['sfc']['affectedFiles'] = @()
    if ($model['cbs'] -isnot [System.Collections.IDictionary]) { $model['cbs'] = [ordered]@{} }
    $model['cbs']['systemFileRepairFailure'] = $false
    Set-StandInMachineChanged
}

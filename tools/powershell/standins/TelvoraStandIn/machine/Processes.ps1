# The processes of the stand-in machine: the profile's heaviest processors and memory users, each
# with both figures, and the idle and system processes Windows always has. A process the profile
# lists for one figure only gets less of the other than any process listed for it.
Register-StandInProcessList -Processes {
    param($Machine)
    $cpu = $Machine.model.cpu
    $byCpu = @($cpu.topProcesses | Where-Object { $null -ne $_ })
    $byMemory = @($cpu.topMemoryProcesses | Where-Object { $null -ne $_ })
    $leastSeconds = 10.0
    foreach ($entry in $byCpu) { $leastSeconds = [math]::Min($leastSeconds, [double]$entry.cpuSeconds) }
    $leastMb = 64.0
    foreach ($entry in $byMemory) { $leastMb = [math]::Min($leastMb, [double]$entry.workingSetMb) }

    # Keyed by text: an ordered table indexed by a number reads it as a position.
    $processes = [ordered]@{}
    foreach ($entry in $byCpu + $byMemory) {
        $id = [int]$entry.id
        $key = [string]$id
        if (-not $processes.Contains($key)) {
            $processes[$key] = @{ Id = $id; ProcessName = [string]$entry.name; Name = [string]$entry.name; Seconds = $leastSeconds / 2; Mb = $leastMb / 2 }
        }
        if ($entry.Contains('cpuSeconds')) { $processes[$key].Seconds = [double]$entry.cpuSeconds }
        if ($entry.Contains('workingSetMb')) { $processes[$key].Mb = [double]$entry.workingSetMb }
    }
    if (-not $processes.Contains('4')) { $processes['4'] = @{ Id = 4; ProcessName = 'System'; Name = 'System'; Seconds = $leastSeconds / 3; Mb = 0.1 } }
    # The idle process counts every idle second of the machine: far above any real process.
    $processes['0'] = @{ Id = 0; ProcessName = 'Idle'; Name = 'Idle'; Seconds = 86400.0 * 12; Mb = 0.008 }

    foreach ($process in $processes.Values) {
        $time = [TimeSpan]::FromTicks([long][math]::Round($process.Seconds * 10000000))
        @{
            Id                 = $process.Id
            ProcessName        = $process.ProcessName
            Name               = $process.Name
            CPU                = $time.TotalSeconds
            TotalProcessorTime = $time
            WorkingSet64       = [long][math]::Round($process.Mb * 1048576)
        }
    }
}

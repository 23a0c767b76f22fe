# The kernel drivers of the machine (Win32_SystemDriver): one per service its devices run on,
# with the image the service loads. The device table names each device's service and driver file.
Register-StandInCimClass -ClassName 'Win32_SystemDriver' -Instances {
    param($Machine)
    $services = $Machine['deviceServices']
    if ($null -eq $services -or -not $Machine.Contains('inventories') -or $null -eq $Machine.inventories -or -not $Machine.inventories.Contains('drivers')) { return }
    $seen = New-Object 'System.Collections.Generic.HashSet[string]' ([StringComparer]::OrdinalIgnoreCase)
    foreach ($device in @($Machine.inventories.drivers)) {
        $service = $services[[string]$device['deviceId']]
        $file = $device['driverName']
        if (-not $service -or -not $file -or -not $seen.Add([string]$service)) { continue }
        $running = ([int]$device['configManagerErrorCode'] -eq 0)
        [ordered]@{
            Name        = [string]$service
            DisplayName = [string]$service
            Description = [string]$service
            PathName    = 'C:\Windows\system32\drivers\' + [string]$file
            ServiceType = 'Kernel Driver'
            StartMode   = 'Manual'
            State       = $(if ($running) { 'Running' } else { 'Stopped' })
            Started     = $running
            Status      = 'OK'
            ErrorControl = 'Normal'
            ExitCode    = [uint32]0
        }
    }
}

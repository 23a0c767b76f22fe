# The operating system of the stand-in machine: Win32_OperatingSystem (edition, build, boot and
# install times, physical and committed memory) and the CurrentVersion key that names the release.
Register-StandInCimClass -ClassName 'Win32_OperatingSystem' -Instances {
    param($Machine)
    $model = $Machine.model
    $windows = $model.system.windows
    $memoryGb = [double]$model.system.hardware.memoryGb
    $usage = [double]$model.memory.usagePercent
    $committed = $usage
    if ($null -ne $model.memory.committedPercent) { $committed = [double]$model.memory.committedPercent }
    # Sizes in KB as Windows gives them; the commit limit is memory plus a page file a quarter its size.
    $totalKb = [uint64][math]::Round($memoryGb * 1048576)
    $commitLimitKb = [uint64][math]::Round($totalKb * 1.25)
    $build = [string]$windows.buildNumber
    @{
        Caption                = [string]$windows.caption
        Version                = '10.0.' + $build
        BuildNumber            = $build
        OSArchitecture         = [string]$windows.architecture
        CSName                 = [string]$Machine.computerName
        SystemDrive            = 'C:'
        WindowsDirectory       = 'C:\Windows'
        ProductType            = [uint32]1
        InstallDate            = (ConvertFrom-StandInTime $windows.installDate).ToLocalTime()
        LastBootUpTime         = (ConvertFrom-StandInTime $model.system.lastBootTime).ToLocalTime()
        LocalDateTime          = (Get-Date)
        TotalVisibleMemorySize = $totalKb
        FreePhysicalMemory     = [uint64][math]::Round($totalKb * (100 - $usage) / 100)
        TotalVirtualMemorySize = $commitLimitKb
        FreeVirtualMemory      = [uint64][math]::Round($commitLimitKb * (100 - $committed) / 100)
    }
}

Register-StandInRegistry -Keys {
    param($Machine)
    $windows = $Machine.model.system.windows
    $values = [ordered]@{
        ProductName        = ([string]$windows.caption -replace '^Microsoft ', '')
        CurrentBuild       = [string]$windows.buildNumber
        CurrentBuildNumber = [string]$windows.buildNumber
        InstallationType   = 'Client'
        ReleaseId          = '2009'
    }
    if ($windows.displayVersion) { $values['DisplayVersion'] = [string]$windows.displayVersion }
    if ($null -ne $windows.updateBuildRevision) { $values['UBR'] = [int]$windows.updateBuildRevision }
    @{ 'HKLM:\SOFTWARE\Microsoft\Windows NT\CurrentVersion' = $values }
}

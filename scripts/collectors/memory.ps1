# Physical memory in use on the target.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$commonRoot = Join-Path (Split-Path -Parent $PSScriptRoot) 'common'
. (Join-Path $commonRoot 'TelvoraJson.ps1')
. (Join-Path $commonRoot 'TelvoraRemote.ps1')
. (Join-Path $commonRoot 'TelvoraSignal.ps1')

$probe = {
    $ErrorActionPreference = 'Stop'
    $os = Get-CimInstance -ClassName Win32_OperatingSystem
    $totalKb = [double]$os.TotalVisibleMemorySize
    $freeKb = [double]$os.FreePhysicalMemory
    $percent = $null
    if ($totalKb -gt 0) { $percent = [math]::Round((($totalKb - $freeKb) / $totalKb) * 100, 1) }
    # The commit charge against the commit limit (memory plus page files).
    $commitLimitKb = [double]$os.TotalVirtualMemorySize
    $committed = $null
    if ($commitLimitKb -gt 0) { $committed = [math]::Round((($commitLimitKb - [double]$os.FreeVirtualMemory) / $commitLimitKb) * 100, 1) }
    [ordered]@{
        memoryUsagePercent    = $percent
        totalPhysicalMemoryGb = [math]::Round($totalKb / 1048576, 1)
        availableMemoryGb     = [math]::Round($freeKb / 1048576, 1)
        committedPercent      = $committed
        probeErrors           = @()
    }
}

$interpret = {
    param($facts)
    $percent = Get-TelvoraValue $facts 'memoryUsagePercent'
    if ($null -eq $percent) {
        return (New-TelvoraSignal -Id 'memory.physical.usage' -Status 'unknown' -Description 'Physical memory usage could not be measured.' -RawData $null)
    }
    $status = 'ok'
    if ($percent -ge 85) { $status = 'critical' } elseif ($percent -ge 75) { $status = 'warning' }
    $rawData = [ordered]@{
        memoryUsagePercent    = $percent
        totalPhysicalMemoryGb = (Get-TelvoraValue $facts 'totalPhysicalMemoryGb')
        availableMemoryGb     = (Get-TelvoraValue $facts 'availableMemoryGb')
        committedPercent      = (Get-TelvoraValue $facts 'committedPercent')
    }
    New-TelvoraSignal -Id 'memory.physical.usage' -Status $status -Description "Physical memory usage is $percent%." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'memory' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

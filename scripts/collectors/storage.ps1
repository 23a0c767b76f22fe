# Free space of the system drive and of every fixed volume.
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
    $systemDrive = $env:SystemDrive
    if (-not $systemDrive) { $systemDrive = 'C:' }
    $volumes = @()
    $systemUsedGb = $null
    foreach ($disk in @(Get-CimInstance -ClassName Win32_LogicalDisk -Filter 'DriveType=3')) {
        $size = [double]$disk.Size
        $free = [double]$disk.FreeSpace
        $percent = $null
        if ($size -gt 0) { $percent = [math]::Round(($free / $size) * 100, 1) }
        $volumes += [ordered]@{
            drive            = [string]$disk.DeviceID
            volumeName       = [string]$disk.VolumeName
            isSystemDrive    = ([string]$disk.DeviceID -ieq $systemDrive)
            fileSystem       = [string]$disk.FileSystem
            totalSpaceGb     = [math]::Round($size / 1073741824, 1)
            freeSpaceGb      = [math]::Round($free / 1073741824, 1)
            freeSpacePercent = $percent
        }
        if ([string]$disk.DeviceID -ieq $systemDrive) { $systemUsedGb = [math]::Round(($size - $free) / 1073741824, 1) }
    }
    [ordered]@{ systemDrive = $systemDrive; volumes = @($volumes); systemUsedSpaceGb = $systemUsedGb; probeErrors = @() }
}

$interpret = {
    param($facts)
    $volumes = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'volumes')
    $system = $null
    foreach ($volume in $volumes) { if (Get-TelvoraValue $volume 'isSystemDrive' $false) { $system = $volume; break } }
    if ($null -eq $system) {
        return (New-TelvoraSignal -Id 'storage.systemDrive.freeSpace' -Status 'unknown' -Description 'The system drive could not be measured.' -RawData ([ordered]@{ volumes = $volumes }))
    }
    $drive = [string](Get-TelvoraValue $system 'drive' 'C:')
    $freeGb = Get-TelvoraValue $system 'freeSpaceGb' 0
    $percent = Get-TelvoraValue $system 'freeSpacePercent'
    $status = 'ok'
    if ($null -eq $percent) { $status = 'unknown' }
    elseif ($percent -le 10) { $status = 'critical' }
    elseif ($percent -le 15) { $status = 'warning' }
    $rawData = [ordered]@{
        drive            = $drive
        freeSpaceGb      = $freeGb
        freeSpacePercent = $percent
        freePercent      = $percent
        totalSpaceGb     = (Get-TelvoraValue $system 'totalSpaceGb')
        usedSpaceGb      = (Get-TelvoraValue $facts 'systemUsedSpaceGb')
        volumes          = $volumes
    }
    New-TelvoraSignal -Id 'storage.systemDrive.freeSpace' -Status $status -Description "Drive $drive has $freeGb GB free ($percent%)." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'storage' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

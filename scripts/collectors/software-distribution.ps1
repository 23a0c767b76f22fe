# Size and age of the local Windows Update cache folder.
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
    $folder = Join-Path $env:SystemRoot 'SoftwareDistribution'
    if (-not (Test-Path -LiteralPath $folder)) {
        return [ordered]@{ path = $folder; exists = $false; totalSizeMb = 0; fileCount = 0; oldestFileAgeDays = $null; truncated = $false; probeErrors = @() }
    }
    $bytes = [double]0; $count = 0; $oldest = $null; $truncated = $false
    # Bounded walk: a damaged cache can hold millions of files.
    foreach ($file in (Get-ChildItem -LiteralPath $folder -Recurse -File -Force -ErrorAction SilentlyContinue)) {
        $bytes += [double]$file.Length
        $count++
        if ($null -eq $oldest -or $file.LastWriteTimeUtc -lt $oldest) { $oldest = $file.LastWriteTimeUtc }
        if ($count -ge 250000) { $truncated = $true; break }
    }
    $age = $null
    if ($null -ne $oldest) { $age = [math]::Round(((Get-Date).ToUniversalTime() - $oldest).TotalDays, 1) }
    [ordered]@{ path = $folder; exists = $true; totalSizeMb = [math]::Round($bytes / 1048576, 1); fileCount = $count; oldestFileAgeDays = $age; truncated = $truncated; probeErrors = @() }
}

$interpret = {
    param($facts)
    $size = Get-TelvoraValue $facts 'totalSizeMb' 0
    $rawData = [ordered]@{
        path              = (Get-TelvoraValue $facts 'path')
        totalSizeMb       = $size
        fileCount         = (Get-TelvoraValue $facts 'fileCount' 0)
        oldestFileAgeDays = (Get-TelvoraValue $facts 'oldestFileAgeDays')
    }
    $status = 'ok'
    if ($size -ge 2048) { $status = 'warning' }
    $description = "The SoftwareDistribution folder uses $size MB in $($rawData.fileCount) files."
    if (-not (Get-TelvoraValue $facts 'exists' $true)) { $description = 'The SoftwareDistribution folder does not exist.' }
    elseif (Get-TelvoraValue $facts 'truncated' $false) { $description = "The SoftwareDistribution folder uses at least $size MB in more than $($rawData.fileCount) files; the count stopped there." }
    New-TelvoraSignal -Id 'windowsUpdate.softwareDistribution' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'software-distribution' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

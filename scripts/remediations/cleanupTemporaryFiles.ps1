# Removes approved temporary files (older than a day, never the update cache) and rechecks free space.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost',
    [switch]$DryRun
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$scriptsRoot = Split-Path -Parent $PSScriptRoot
. (Join-Path $scriptsRoot 'common\TelvoraJson.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraRemote.ps1')
. (Join-Path $PSScriptRoot 'common\TelvoraRemediation.ps1')

$context = New-TelvoraRemediationContext -RemediationId 'storage.cleanupTemporaryFiles' -DryRun:$DryRun

function Get-ApprovedTemporaryFolder {
    # The Windows temporary folder and each profile's own; links to other folders are not followed.
    $folders = @(Join-Path $env:SystemRoot 'Temp')
    $profiles = Join-Path $env:SystemDrive 'Users'
    foreach ($profileFolder in @(Get-ChildItem -LiteralPath $profiles -Directory -Force -ErrorAction SilentlyContinue)) {
        if ($profileFolder.Attributes -band [IO.FileAttributes]::ReparsePoint) { continue }
        $temp = Join-Path $profileFolder.FullName 'AppData\Local\Temp'
        if (Test-Path -LiteralPath $temp -PathType Container) { $folders += $temp }
    }
    return $folders
}

function Get-TemporaryFile {
    param([string[]]$Folder)
    $files = New-Object System.Collections.Generic.List[System.IO.FileInfo]
    foreach ($path in $Folder) {
        foreach ($file in @(Get-ChildItem -LiteralPath $path -Recurse -File -Force -ErrorAction SilentlyContinue)) {
            if (-not ($file.Attributes -band [IO.FileAttributes]::ReparsePoint)) { $files.Add($file) }
        }
    }
    return , $files
}

function Measure-FileBytes {
    param($Files)
    $bytes = [int64]0
    foreach ($file in $Files) { $bytes += [int64]$file.Length }
    return $bytes
}

function Test-UpdateServicesHealthy {
    # The cleanup must leave Windows Update able to run: its three services present and not disabled.
    foreach ($name in @('wuauserv', 'BITS', 'CryptSvc')) {
        $service = Get-TelvoraServiceStartMode -Name $name
        if (-not $service.exists -or $service.startMode -eq 'Disabled') { return $false }
    }
    return $true
}

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Measuring temporary files' -Percent 10

    $folders = Get-ApprovedTemporaryFolder
    $files = Get-TemporaryFile -Folder $folders
    # Files touched during the last day may belong to running installers or applications.
    $cutoff = (Get-Date).AddDays(-1)
    $candidates = @($files | Where-Object { $_.LastWriteTime -lt $cutoff })
    $temporaryBefore = Measure-FileBytes -Files $files
    $candidateBytes = Measure-FileBytes -Files $candidates
    $freeBefore = Get-TelvoraSystemDriveFreeBytes
    $servicesBefore = Test-UpdateServicesHealthy

    if ($context.dryRun) {
        Add-TelvoraValidationCheck -Context $context -Id 'systemDriveFreeSpaceGb' -Label 'System drive free space (GB)' -Before ([math]::Round($freeBefore / 1073741824, 1)) -Passed $true
        Add-TelvoraValidationCheck -Context $context -Id 'temporaryFilesGb' -Label 'Temporary files (GB)' -Before ([math]::Round($temporaryBefore / 1073741824, 2)) -Passed $true
        Add-TelvoraValidationCheck -Context $context -Id 'windowsUpdateServicesHealthy' -Label 'Windows Update services healthy' -Before $servicesBefore -Passed $true
        $gigabytes = [math]::Round($candidateBytes / 1073741824, 1).ToString([Globalization.CultureInfo]::InvariantCulture)
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary "About $gigabytes GB of approved temporary files can be removed from $($env:SystemDrive)."
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'cleaning' -Message 'Removing approved temporary files' -Percent 45
    foreach ($file in $candidates) {
        try {
            $length = [int64]$file.Length
            # As Remove-Item -Force does, at a fraction of its cost per file.
            if ($file.IsReadOnly) { $file.IsReadOnly = $false }
            $file.Delete()
            $context.changed++
            $context.reclaimed += $length
        } catch {
            # Locked or protected files stay; they are counted, not fatal.
            $context.failed++
        }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Recalculating system-drive free space' -Percent 80
    $freeAfter = Get-TelvoraSystemDriveFreeBytes
    $temporaryAfter = Measure-FileBytes -Files (Get-TemporaryFile -Folder $folders)
    $servicesAfter = Test-UpdateServicesHealthy
    # Other programs write meanwhile; a small drop in free space does not disprove the cleanup.
    $spacePassed = ($freeAfter + 67108864 -ge $freeBefore)
    Add-TelvoraValidationCheck -Context $context -Id 'systemDriveFreeSpaceGb' -Label 'System drive free space (GB)' -Before ([math]::Round($freeBefore / 1073741824, 1)) -After ([math]::Round($freeAfter / 1073741824, 1)) -Passed $spacePassed -Message 'Free space recalculated after the cleanup.'
    Add-TelvoraValidationCheck -Context $context -Id 'temporaryFilesGb' -Label 'Temporary files (GB)' -Before ([math]::Round($temporaryBefore / 1073741824, 2)) -After ([math]::Round($temporaryAfter / 1073741824, 2)) -Passed ($temporaryAfter -le $temporaryBefore) -Message 'Files in use were left in place.'
    Add-TelvoraValidationCheck -Context $context -Id 'windowsUpdateServicesHealthy' -Label 'Windows Update services healthy' -Before $servicesBefore -After $servicesAfter -Passed ($servicesAfter -eq $servicesBefore) -Message 'The cleanup leaves Windows Update services and data untouched.'
    $gigabytes = [math]::Round($context.reclaimed / 1073741824, 1).ToString([Globalization.CultureInfo]::InvariantCulture)
    $status = 'succeeded'
    if ($context.changed -eq 0 -and $context.failed -gt 0) { $status = 'failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "Removed $($context.changed) temporary files and reclaimed $gigabytes GB."
} catch {
    $context.failed++
    try {
        Complete-TelvoraRemediation -Context $context -Status 'failed' -Summary ('The remediation stopped on an unexpected error: ' + (Get-TelvoraFailureMessage $_)) -ValidationPassed $false
    } catch {
        Write-TelvoraErrorLine -Text ('The remediation failed: ' + (Get-TelvoraFailureMessage $_))
        exit 1
    }
}
exit 0

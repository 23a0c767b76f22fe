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
try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Measuring temporary files' -Percent 10 -StepIndex 1 -StepTotal 5

    # Approved folders only: the Windows temporary folder and each profile's own temporary folder.
    $folders = @(Join-Path $env:SystemRoot 'Temp')
    $profiles = Join-Path $env:SystemDrive 'Users'
    foreach ($profileFolder in @(Get-ChildItem -LiteralPath $profiles -Directory -Force -ErrorAction SilentlyContinue)) {
        $temp = Join-Path $profileFolder.FullName 'AppData\Local\Temp'
        if (Test-Path -LiteralPath $temp) { $folders += $temp }
    }
    # Files touched during the last day may belong to running installers or applications.
    $cutoff = (Get-Date).AddDays(-1)
    $candidates = @()
    foreach ($folder in $folders) {
        foreach ($file in (Get-ChildItem -LiteralPath $folder -Recurse -File -Force -ErrorAction SilentlyContinue)) {
            if ($file.LastWriteTime -lt $cutoff -and -not ($file.Attributes -band [IO.FileAttributes]::ReparsePoint)) { $candidates += $file }
        }
    }
    $candidateBytes = [int64]0
    foreach ($file in $candidates) { $candidateBytes += [int64]$file.Length }
    $freeBefore = Get-TelvoraSystemDriveFreeBytes
    $updateBefore = Get-TelvoraServiceStartMode -Name 'wuauserv'

    if ($context.dryRun) {
        $context.reclaimed = $candidateBytes
        Add-TelvoraValidationCheck -Context $context -Id 'storage.systemDriveFreeBytes' -Label 'System drive free space (bytes)' -Before $freeBefore -Passed $true -NoAfter
        Add-TelvoraValidationCheck -Context $context -Id 'storage.temporaryFileCount' -Label 'Approved temporary files older than one day' -Before $candidates.Count -Passed $true -NoAfter
        $megabytes = [math]::Round($candidateBytes / 1048576, 1)
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary "$($candidates.Count) temporary file(s), about $megabytes MB, would be removed from $($folders.Count) approved folder(s)."
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'cleaning' -Message 'Removing temporary files' -Percent 40 -StepIndex 2 -StepTotal 5
    foreach ($file in $candidates) {
        try {
            $length = [int64]$file.Length
            Remove-Item -LiteralPath $file.FullName -Force -ErrorAction Stop
            $context.changed++
            $context.reclaimed += $length
        } catch {
            # Locked or protected files stay; they are counted, not fatal.
            $context.failed++
        }
    }
    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Rechecking free space' -Percent 80 -StepIndex 3 -StepTotal 5
    $freeAfter = Get-TelvoraSystemDriveFreeBytes
    $updateAfter = Get-TelvoraServiceStartMode -Name 'wuauserv'
    # Other programs write meanwhile; a small drop in free space does not disprove the cleanup.
    $spacePassed = ($freeAfter + 67108864 -ge $freeBefore)
    Add-TelvoraValidationCheck -Context $context -Id 'storage.systemDriveFreeBytes' -Label 'System drive free space (bytes)' -Before $freeBefore -After $freeAfter -Passed $spacePassed
    $updatePassed = ($updateAfter.exists -and $updateAfter.startMode -ne 'Disabled' -and $updateAfter.startMode -eq $updateBefore.startMode)
    Add-TelvoraValidationCheck -Context $context -Id 'windowsUpdate.serviceHealthy' -Label 'Windows Update service start mode' -Before $updateBefore.startMode -After $updateAfter.startMode -Passed $updatePassed
    $megabytes = [math]::Round($context.reclaimed / 1048576, 1)
    $status = 'succeeded'
    if (-not ($spacePassed -and $updatePassed)) { $status = 'validation_failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "$($context.changed) temporary file(s) removed, $megabytes MB reclaimed."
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

# Resets the local Windows Update working state: stops its services, sets the cache folders aside, restarts them.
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

$context = New-TelvoraRemediationContext -RemediationId 'windowsUpdate.resetComponents' -DryRun:$DryRun
$services = @('wuauserv', 'BITS', 'CryptSvc')
$softwareDistribution = Join-Path $env:SystemRoot 'SoftwareDistribution'
$catroot = Join-Path $env:SystemRoot 'System32\catroot2'

function Get-FolderMegabytes {
    param([string]$Path)
    if (-not (Test-Path -LiteralPath $Path)) { return 0 }
    $bytes = [double]0
    foreach ($file in (Get-ChildItem -LiteralPath $Path -Recurse -File -Force -ErrorAction SilentlyContinue)) { $bytes += [double]$file.Length }
    return [math]::Round($bytes / 1048576, 1)
}

function Wait-TelvoraServiceStatus {
    param([string]$Name, [string]$Status, [int]$Seconds)
    try {
        (Get-Service -Name $Name).WaitForStatus($Status, [TimeSpan]::FromSeconds($Seconds))
        return $true
    } catch { return $false }
}

function Test-ServiceAvailable {
    param($Service)
    return ($Service.exists -and $Service.startMode -ne 'Disabled')
}

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    $before = @{}
    foreach ($name in $services) { $before[$name] = Get-TelvoraServiceStartMode -Name $name }
    $cacheBefore = Get-FolderMegabytes -Path $softwareDistribution

    if ($context.dryRun) {
        foreach ($name in $services) {
            Add-TelvoraValidationCheck -Context $context -Id "service.$name.available" -Label "$name present and not disabled" -Before (Test-ServiceAvailable $before[$name]) -Passed $true
        }
        Add-TelvoraValidationCheck -Context $context -Id 'softwareDistributionSizeMb' -Label 'SoftwareDistribution size (MB)' -Before $cacheBefore -Passed $true
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary "The Windows Update services will be stopped, the SoftwareDistribution ($cacheBefore MB) and catroot2 folders renamed as backups, and the services started again."
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Stopping Windows Update services' -Percent 12
    foreach ($name in $services) {
        if (-not $before[$name].exists) { continue }
        try { Stop-Service -Name $name -Force -ErrorAction Stop; [void](Wait-TelvoraServiceStatus -Name $name -Status 'Stopped' -Seconds 60) } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'resetting' -Message 'Renaming the SoftwareDistribution and catroot2 folders' -Percent 40
    # The folders are renamed, not deleted, so that the previous state can be restored by hand.
    $suffix = '.telvora-' + (Get-Date).ToString('yyyyMMddHHmmss')
    foreach ($folder in @($softwareDistribution, $catroot)) {
        if (-not (Test-Path -LiteralPath $folder)) { continue }
        try { Rename-Item -LiteralPath $folder -NewName ((Split-Path -Leaf $folder) + $suffix) -ErrorAction Stop; $context.changed++ } catch { $context.failed++ }
    }
    if (-not (Test-Path -LiteralPath $softwareDistribution)) {
        try { [void](New-Item -ItemType Directory -Path $softwareDistribution -ErrorAction Stop) } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'resetting' -Message 'Starting Windows Update services' -Percent 65
    foreach ($name in @('CryptSvc', 'BITS', 'wuauserv')) {
        if (-not (Test-ServiceAvailable $before[$name])) { continue }
        try { Start-Service -Name $name -ErrorAction Stop; [void](Wait-TelvoraServiceStatus -Name $name -Status 'Running' -Seconds 60) } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Verifying Windows Update services' -Percent 82
    $blocked = @()
    foreach ($name in $services) {
        $available = Test-ServiceAvailable (Get-TelvoraServiceStartMode -Name $name)
        if (-not $available) { $blocked += $name }
        $message = ''
        if (-not $available) { $message = 'The service is missing or disabled.' }
        Add-TelvoraValidationCheck -Context $context -Id "service.$name.available" -Label "$name present and not disabled" -Before (Test-ServiceAvailable $before[$name]) -After $available -Passed $available -Message $message
    }
    $fresh = Test-Path -LiteralPath $softwareDistribution -PathType Container
    Add-TelvoraValidationCheck -Context $context -Id 'softwareDistributionSizeMb' -Label 'SoftwareDistribution size (MB)' -Before $cacheBefore -After (Get-FolderMegabytes -Path $softwareDistribution) -Passed $fresh -Message 'A fresh working folder was created.'
    $status = 'succeeded'
    if ($context.changed -eq 0 -and $context.failed -gt 0) { $status = 'failed' }
    $summary = 'Windows Update components were reset and a fresh SoftwareDistribution folder was created.'
    if ($blocked.Count -gt 0) { $summary = 'Windows Update components were reset, but required services are still disabled or missing: ' + ($blocked -join ', ') + '.' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary $summary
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

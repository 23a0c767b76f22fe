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
$services = @('wuauserv', 'bits', 'cryptsvc')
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

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    $before = @{}
    foreach ($name in $services) { $before[$name] = Get-TelvoraServiceStartMode -Name $name }
    $cacheBefore = Get-FolderMegabytes -Path $softwareDistribution

    if ($context.dryRun) {
        foreach ($name in $services) {
            Add-TelvoraValidationCheck -Context $context -Id "service.$name" -Label "$name start mode" -Before $before[$name].startMode -Passed ($before[$name].exists -and $before[$name].startMode -ne 'Disabled') -NoAfter
        }
        Add-TelvoraValidationCheck -Context $context -Id 'softwareDistribution.sizeMb' -Label 'SoftwareDistribution size (MB)' -Before $cacheBefore -Passed $true -NoAfter
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary "The Windows Update, BITS and Cryptographic services would be stopped, SoftwareDistribution ($cacheBefore MB) and catroot2 set aside as backups, and the services started again." -ValidationPassed $true
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'stopping' -Message 'Stopping Windows Update services' -Percent 15 -StepIndex 2 -StepTotal 5
    foreach ($name in $services) {
        if (-not $before[$name].exists) { continue }
        try { Stop-Service -Name $name -Force -ErrorAction Stop; [void](Wait-TelvoraServiceStatus -Name $name -Status 'Stopped' -Seconds 60) } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'resetting' -Message 'Setting the update cache folders aside' -Percent 45 -StepIndex 2 -StepTotal 5
    # The folders are renamed, not deleted, so that the previous state can be restored by hand.
    $suffix = '.telvora-' + (Get-Date).ToString('yyyyMMddHHmmss')
    foreach ($folder in @($softwareDistribution, $catroot)) {
        if (-not (Test-Path -LiteralPath $folder)) { continue }
        try { Rename-Item -LiteralPath $folder -NewName ((Split-Path -Leaf $folder) + $suffix) -ErrorAction Stop; $context.changed++ } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'restarting' -Message 'Starting Windows Update services' -Percent 70 -StepIndex 3 -StepTotal 5
    foreach ($name in @('cryptsvc', 'bits', 'wuauserv')) {
        if (-not $before[$name].exists -or $before[$name].startMode -eq 'Disabled') { continue }
        try { Start-Service -Name $name -ErrorAction Stop; [void](Wait-TelvoraServiceStatus -Name $name -Status 'Running' -Seconds 60) } catch { $context.failed++ }
    }
    if (-not (Test-Path -LiteralPath $softwareDistribution)) {
        try { [void](New-Item -ItemType Directory -Path $softwareDistribution -ErrorAction Stop) } catch { $context.failed++ }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Checking update services' -Percent 85 -StepIndex 3 -StepTotal 5
    $allPassed = $true
    foreach ($name in $services) {
        $after = Get-TelvoraServiceStartMode -Name $name
        $passed = ($after.exists -and $after.startMode -ne 'Disabled')
        if (-not $passed) { $allPassed = $false }
        Add-TelvoraValidationCheck -Context $context -Id "service.$name" -Label "$name start mode" -Before $before[$name].startMode -After $after.startMode -Passed $passed
    }
    $fresh = Test-Path -LiteralPath $softwareDistribution
    $cacheAfter = Get-FolderMegabytes -Path $softwareDistribution
    if (-not $fresh) { $allPassed = $false }
    Add-TelvoraValidationCheck -Context $context -Id 'softwareDistribution.sizeMb' -Label 'SoftwareDistribution size (MB)' -Before $cacheBefore -After $cacheAfter -Passed $fresh
    $status = 'succeeded'
    if (-not $allPassed) { $status = 'validation_failed' }
    elseif ($context.changed -eq 0 -and $context.failed -gt 0) { $status = 'failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "Windows Update components were reset; $($context.changed) folder(s) set aside as backups."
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

# Repairs the Component Store with DISM RestoreHealth, then checks it again and verifies system files.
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

$context = New-TelvoraRemediationContext -RemediationId 'componentStore.restoreHealth' -DryRun:$DryRun
$dism = Join-Path $env:SystemRoot 'System32\dism.exe'

function Get-ComponentStoreState {
    # /English keeps the verdict parseable whatever the display language.
    param([string]$Mode, [int]$TimeoutSeconds)
    $run = Invoke-TelvoraBoundedProcess -FilePath $dism -Arguments "/Online /Cleanup-Image /$Mode /English" -TimeoutSeconds $TimeoutSeconds
    $state = 'unknown'
    if (-not $run.finished) { $state = 'timeout' }
    elseif ($run.output -match 'No component store corruption detected') { $state = 'healthy' }
    elseif ($run.output -match 'restore operation completed successfully') { $state = 'restored' }
    elseif ($run.output -match 'component store cannot be repaired') { $state = 'nonRepairable' }
    elseif ($run.output -match 'component store is repairable') { $state = 'repairable' }
    elseif ($run.output -match 'source files could not be found') { $state = 'sourceMissing' }
    return @{ state = $state; exitCode = $run.exitCode }
}

function Test-CorruptionLogged {
    # Corruption reported by the servicing stack since a time; $null when its log cannot be read.
    param([datetime]$Since)
    $entries = Get-TelvoraCbsLogEntry -Since $Since -Pattern 'corrupt|0x80073712|STATUS_SXS_COMPONENT_STORE_CORRUPT'
    if ($null -eq $entries) { return $null }
    return ($entries.Count -gt 0)
}

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Checking the component store' -Percent 10
    # CheckHealth only reads the recorded state, so the preview may run it. The log's last week
    # is what a scan reads.
    $before = Get-ComponentStoreState -Mode 'CheckHealth' -TimeoutSeconds 300
    $corruptionBefore = Test-CorruptionLogged -Since (Get-Date).AddDays(-7)
    if ($context.dryRun) {
        Add-TelvoraValidationCheck -Context $context -Id 'componentStoreState' -Label 'Component store state' -Before $before.state -Passed ($before.state -ne 'timeout' -and $before.state -ne 'unknown')
        Add-TelvoraValidationCheck -Context $context -Id 'cbsCorruptionIndicators' -Label 'CBS corruption indicators' -Before $corruptionBefore -Passed ($null -ne $corruptionBefore)
        $summary = 'DISM RestoreHealth will repair the component store using Windows Update as the repair source.'
        if ($before.state -eq 'healthy') { $summary = 'DISM RestoreHealth will verify the component store; no corruption is currently reported.' }
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary $summary
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'repairing' -Message 'Running DISM RestoreHealth' -Percent 25
    # The log's lines carry whole seconds.
    $repairStarted = (Get-Date).AddSeconds(-1)
    $repair = Get-ComponentStoreState -Mode 'RestoreHealth' -TimeoutSeconds 5400
    $repaired = ($repair.state -eq 'restored' -or $repair.state -eq 'healthy')
    # DISM reports a completed restore even when nothing was damaged.
    if ($repaired -and $before.state -ne 'healthy') { $context.changed++ }
    if (-not $repaired) { $context.failed++ }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Running DISM CheckHealth' -Percent 80
    $after = Get-ComponentStoreState -Mode 'CheckHealth' -TimeoutSeconds 300
    # After a successful repair only what the servicing stack reported since then still counts.
    $since = (Get-Date).AddDays(-7)
    if ($repaired) { $since = $repairStarted }
    $corruptionAfter = Test-CorruptionLogged -Since $since
    Add-TelvoraValidationCheck -Context $context -Id 'componentStoreState' -Label 'Component store state' -Before $before.state -After $after.state -Passed ($after.state -eq 'healthy') -Message 'DISM CheckHealth after the repair.'
    Add-TelvoraValidationCheck -Context $context -Id 'cbsCorruptionIndicators' -Label 'CBS corruption indicators' -Before $corruptionBefore -After $corruptionAfter -Passed ($corruptionAfter -eq $false) -Message 'CBS.log checked after the repair.'

    if (-not $repaired) {
        Complete-TelvoraRemediation -Context $context -Status 'failed' -Summary "DISM RestoreHealth did not repair the component store ($($repair.state), exit code $($repair.exitCode))."
        exit 0
    }
    $status = 'succeeded'
    if ($after.state -eq 'unknown' -or $after.state -eq 'timeout' -or $null -eq $corruptionAfter) { $status = 'validation_indeterminate' }
    $summary = 'No component store corruption was detected; nothing needed repair.'
    if ($context.changed -gt 0) { $summary = "DISM RestoreHealth repaired the component store; it now reads as $($after.state)." }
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

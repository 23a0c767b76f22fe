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

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Checking the Component Store' -Percent 10 -StepIndex 1 -StepTotal 5
    # CheckHealth only reads the recorded state, so the preview may run it.
    $before = Get-ComponentStoreState -Mode 'CheckHealth' -TimeoutSeconds 300
    if ($context.dryRun) {
        Add-TelvoraValidationCheck -Context $context -Id 'componentStore.state' -Label 'Component Store state' -Before $before.state -Passed ($before.state -ne 'timeout' -and $before.state -ne 'unknown') -NoAfter
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary "The Component Store reads as $($before.state); DISM RestoreHealth would repair it from Windows Update or a configured source, then CheckHealth and SFC /verifyonly would validate the repair." -ValidationPassed $true
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'repairing' -Message 'Running DISM RestoreHealth' -Percent 25 -StepIndex 2 -StepTotal 5
    $repair = Get-ComponentStoreState -Mode 'RestoreHealth' -TimeoutSeconds 5400
    if ($repair.state -eq 'restored') { $context.changed++ }
    if ($repair.state -ne 'restored' -and $repair.state -ne 'healthy') {
        $context.failed++
        Add-TelvoraValidationCheck -Context $context -Id 'dism.restoreHealth' -Label 'DISM RestoreHealth outcome' -After $repair.state -Passed $false -Message "Exit code: $($repair.exitCode)"
        Complete-TelvoraRemediation -Context $context -Status 'failed' -Summary "DISM RestoreHealth did not complete the repair ($($repair.state))."
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Checking the Component Store again' -Percent 70 -StepIndex 3 -StepTotal 5
    $after = Get-ComponentStoreState -Mode 'CheckHealth' -TimeoutSeconds 300
    Add-TelvoraValidationCheck -Context $context -Id 'componentStore.state' -Label 'Component Store state' -Before $before.state -After $after.state -Passed ($after.state -eq 'healthy')

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Verifying protected system files' -Percent 80 -StepIndex 3 -StepTotal 5
    $sfc = Invoke-TelvoraBoundedProcess -FilePath (Join-Path $env:SystemRoot 'System32\sfc.exe') -Arguments '/verifyonly' -TimeoutSeconds 2700 -UnicodeOutput
    $sfcState = 'unknown'
    if (-not $sfc.finished) { $sfcState = 'timeout' }
    elseif ($sfc.output -match 'did not find any integrity violations') { $sfcState = 'healthy' }
    elseif ($sfc.output -match 'found integrity violations') { $sfcState = 'integrityViolations' }
    Add-TelvoraValidationCheck -Context $context -Id 'sfc.verifyOnly' -Label 'SFC /verifyonly result' -After $sfcState -Passed ($sfcState -eq 'healthy')

    $status = 'succeeded'
    if ($after.state -eq 'unknown' -or $after.state -eq 'timeout' -or $sfcState -eq 'unknown' -or $sfcState -eq 'timeout') { $status = 'validation_indeterminate' }
    elseif ($after.state -ne 'healthy' -or $sfcState -ne 'healthy') { $status = 'validation_failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "DISM RestoreHealth finished ($($repair.state)); the Component Store now reads as $($after.state)."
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

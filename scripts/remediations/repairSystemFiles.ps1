# Repairs protected system files with SFC /scannow, then verifies them and the servicing log.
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

$context = New-TelvoraRemediationContext -RemediationId 'servicing.sfcScannow' -DryRun:$DryRun
$sfc = Join-Path $env:SystemRoot 'System32\sfc.exe'

function Get-SfcVerdict {
    param($Run)
    if (-not $Run.finished) { return 'timeout' }
    if ($Run.output -match 'did not find any integrity violations') { return 'healthy' }
    if ($Run.output -match 'found corrupt files and successfully repaired') { return 'repaired' }
    if ($Run.output -match 'found corrupt files but was unable to fix|unable to fix some') { return 'notRepaired' }
    if ($Run.output -match 'found integrity violations') { return 'integrityViolations' }
    return 'unknown'
}

function Get-IntegrityText {
    # What SFC's verdict says of the protected files themselves.
    param([string]$Verdict)
    if ($Verdict -eq 'healthy') { return 'Healthy' }
    if ($Verdict -in @('repaired', 'notRepaired', 'integrityViolations')) { return 'Integrity violations' }
    return $null
}

function Get-RepairedFileName {
    # Files the servicing stack names in its log since a time, for lines matching the pattern.
    param([datetime]$Since, [string]$Pattern)
    $entries = Get-TelvoraCbsLogEntry -Since $Since -Pattern $Pattern
    if ($null -eq $entries) { return @() }
    $names = @{}
    foreach ($entry in $entries) {
        if ($entry.text -match '\\\?\?\\(\S+)|\[l:\d+\]"([^"]+)"') {
            $name = $Matches[1]
            if (-not $name) { $name = $Matches[2] }
            $names[$name.ToLowerInvariant()] = $true
        }
    }
    return @($names.Keys)
}

function Test-RepairFailureLogged {
    # Files SFC could not repair, as the servicing log reports them; $null when it cannot be read.
    param([datetime]$Since)
    $entries = Get-TelvoraCbsLogEntry -Since $Since -Pattern 'Cannot repair'
    if ($null -eq $entries) { return $null }
    return ($entries.Count -gt 0)
}

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    # A scan reads the log's last week.
    $failuresBefore = Test-RepairFailureLogged -Since (Get-Date).AddDays(-7)
    if ($context.dryRun) {
        # VerifyOnly repairs nothing, so the preview may measure the files with it.
        $verify = Invoke-TelvoraBoundedProcess -FilePath $sfc -Arguments '/verifyonly' -TimeoutSeconds 2700 -UnicodeOutput
        $integrity = Get-IntegrityText (Get-SfcVerdict -Run $verify)
        Add-TelvoraValidationCheck -Context $context -Id 'sfcIntegrity' -Label 'Protected system files' -Before $integrity -Passed ($null -ne $integrity)
        Add-TelvoraValidationCheck -Context $context -Id 'cbsRepairFailures' -Label 'CBS repair failures logged' -Before $failuresBefore -Passed ($null -ne $failuresBefore)
        $summary = 'SFC /scannow will verify protected system files; none is known to be damaged.'
        if ($integrity -ne 'Healthy') { $summary = 'SFC /scannow will repair the protected system files that failed verification, using the component store as its source.' }
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary $summary
        exit 0
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Checking the Windows Resource Protection service' -Percent 8
    # The log's lines carry whole seconds.
    $since = (Get-Date).AddSeconds(-1)
    Write-TelvoraRemediationProgress -Context $context -Phase 'repairing' -Message 'Repairing protected system files' -Percent 30
    $repair = Invoke-TelvoraBoundedProcess -FilePath $sfc -Arguments '/scannow' -TimeoutSeconds 3600 -UnicodeOutput
    $repairVerdict = Get-SfcVerdict -Run $repair
    $integrityBefore = Get-IntegrityText $repairVerdict
    if ($null -eq $integrityBefore) {
        $context.failed++
        Add-TelvoraValidationCheck -Context $context -Id 'sfcIntegrity' -Label 'Protected system files' -After $repairVerdict -Passed $false -Message "SFC /scannow did not complete (exit code $($repair.exitCode))."
        Complete-TelvoraRemediation -Context $context -Status 'failed' -Summary 'SFC /scannow did not complete.'
        exit 0
    }
    if ($repairVerdict -eq 'repaired') { $context.changed = [math]::Max(1, @(Get-RepairedFileName -Since $since -Pattern '\[SR\] Repair(ed|ing)( corrupted)? file').Count) }
    if ($repairVerdict -eq 'notRepaired') { $context.failed = [math]::Max(1, @(Get-RepairedFileName -Since $since -Pattern '\[SR\] Cannot repair').Count) }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Running SFC VerifyOnly' -Percent 82
    $verify = Invoke-TelvoraBoundedProcess -FilePath $sfc -Arguments '/verifyonly' -TimeoutSeconds 2700 -UnicodeOutput
    $verifyVerdict = Get-SfcVerdict -Run $verify
    $integrityAfter = Get-IntegrityText $verifyVerdict
    # After a repair that left nothing behind, only failures logged since then still count.
    $failuresSince = (Get-Date).AddDays(-7)
    if ($repairVerdict -eq 'repaired' -or $repairVerdict -eq 'healthy') { $failuresSince = $since }
    $failuresAfter = Test-RepairFailureLogged -Since $failuresSince
    $verifyText = $integrityAfter
    if ($null -eq $verifyText) { $verifyText = $verifyVerdict }
    Add-TelvoraValidationCheck -Context $context -Id 'sfcIntegrity' -Label 'Protected system files' -Before $integrityBefore -After $verifyText -Passed ($integrityAfter -eq 'Healthy') -Message 'SFC VerifyOnly after the repair.'
    Add-TelvoraValidationCheck -Context $context -Id 'cbsRepairFailures' -Label 'CBS repair failures logged' -Before $failuresBefore -After $failuresAfter -Passed ($failuresAfter -eq $false) -Message 'CBS.log checked after the repair.'

    $status = 'succeeded'
    if ($null -eq $integrityAfter -or $null -eq $failuresAfter) { $status = 'validation_indeterminate' }
    $summary = 'Windows Resource Protection did not find any integrity violations.'
    if ($repairVerdict -eq 'repaired') { $summary = 'Windows Resource Protection found corrupt files and successfully repaired them.' }
    elseif ($repairVerdict -ne 'healthy') { $summary = 'Windows Resource Protection found corrupt files but was unable to fix them. Repair the component store first.' }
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

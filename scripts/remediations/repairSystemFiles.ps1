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
$cbsLog = Join-Path $env:SystemRoot 'Logs\CBS\CBS.log'

function Get-SfcVerdict {
    param($Run)
    if (-not $Run.finished) { return 'timeout' }
    if ($Run.output -match 'did not find any integrity violations') { return 'healthy' }
    if ($Run.output -match 'found corrupt files and successfully repaired') { return 'repaired' }
    if ($Run.output -match 'found corrupt files but was unable to fix|unable to fix some') { return 'notRepaired' }
    if ($Run.output -match 'found integrity violations') { return 'integrityViolations' }
    return 'unknown'
}

function Get-CbsRepairFailureCount {
    param([datetime]$Since)
    $count = 0
    $stream = New-Object System.IO.FileStream($cbsLog, [IO.FileMode]::Open, [IO.FileAccess]::Read, ([IO.FileShare]::ReadWrite -bor [IO.FileShare]::Delete))
    try {
        [void]$stream.Seek([math]::Max([int64]0, $stream.Length - 16777216), [IO.SeekOrigin]::Begin)
        $reader = New-Object System.IO.StreamReader($stream)
        while ($null -ne ($line = $reader.ReadLine())) {
            if ($line -match '^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}),.*Cannot repair') {
                $time = [datetime]::ParseExact($Matches[1], 'yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture)
                if ($time -ge $Since) { $count++ }
            }
        }
    } finally { $stream.Dispose() }
    return $count
}

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    if ($context.dryRun) {
        Add-TelvoraValidationCheck -Context $context -Id 'session.elevated' -Label 'Administrator rights' -Before $true -Passed $true -NoAfter
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary 'SFC /scannow would verify every protected system file and replace damaged ones from the Component Store, then SFC /verifyonly and the CBS log would confirm the result.'
        exit 0
    }
    $since = Get-Date
    Write-TelvoraRemediationProgress -Context $context -Phase 'repairing' -Message 'Running SFC /scannow' -Percent 20 -StepIndex 2 -StepTotal 5
    $repair = Invoke-TelvoraBoundedProcess -FilePath $sfc -Arguments '/scannow' -TimeoutSeconds 3600 -UnicodeOutput
    $repairVerdict = Get-SfcVerdict -Run $repair
    if ($repairVerdict -eq 'timeout' -or $repairVerdict -eq 'unknown') {
        $context.failed++
        Add-TelvoraValidationCheck -Context $context -Id 'sfc.scannow' -Label 'SFC /scannow outcome' -After $repairVerdict -Passed $false -Message "Exit code: $($repair.exitCode)"
        Complete-TelvoraRemediation -Context $context -Status 'failed' -Summary 'SFC /scannow did not complete.'
        exit 0
    }
    if ($repairVerdict -eq 'repaired') { $context.changed++ }
    if ($repairVerdict -eq 'notRepaired') { $context.failed++ }
    Add-TelvoraValidationCheck -Context $context -Id 'sfc.scannow' -Label 'SFC /scannow outcome' -After $repairVerdict -Passed ($repairVerdict -ne 'notRepaired')

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Running SFC /verifyonly' -Percent 70 -StepIndex 3 -StepTotal 5
    $verify = Invoke-TelvoraBoundedProcess -FilePath $sfc -Arguments '/verifyonly' -TimeoutSeconds 2700 -UnicodeOutput
    $verifyVerdict = Get-SfcVerdict -Run $verify
    $verifyKnown = ($verifyVerdict -eq 'healthy' -or $verifyVerdict -eq 'integrityViolations')
    Add-TelvoraValidationCheck -Context $context -Id 'sfc.verifyOnly' -Label 'SFC /verifyonly result' -Before $repairVerdict -After $verifyVerdict -Passed ($verifyVerdict -eq 'healthy')

    $failures = $null
    try { $failures = Get-CbsRepairFailureCount -Since $since } catch { }
    if ($null -ne $failures) {
        Add-TelvoraValidationCheck -Context $context -Id 'cbs.repairFailures' -Label 'CBS repair failures since the repair started' -After $failures -Passed ($failures -eq 0)
    }

    $status = 'succeeded'
    if (-not $verifyKnown -or $null -eq $failures) { $status = 'validation_indeterminate' }
    elseif ($verifyVerdict -ne 'healthy' -or $failures -gt 0) { $status = 'validation_failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "SFC /scannow finished ($repairVerdict); verification reports $verifyVerdict."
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

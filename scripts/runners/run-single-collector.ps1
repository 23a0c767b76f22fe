# Runs one on-demand deep analysis and prints its signal. The analyses bound their own run time
# and report a timeout inside the signal, so this runner never waits without limit.
[CmdletBinding()]
param(
    [string]$Collector,
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$scriptsRoot = Split-Path -Parent $PSScriptRoot
. (Join-Path $scriptsRoot 'common\TelvoraJson.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraRemote.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraSignal.ps1')

$SingleCollectors = @{
    'dism-scan-health' = 'componentStore.dism.scanHealth'
    'sfc-verify-only'  = 'system.sfc.verifyOnly'
}
# The outcome flags of each analysis, all false when it could not run.
$OutcomeFlags = @{
    'dism-scan-health' = @('healthy', 'timedOut', 'repairable', 'nonRepairable')
    'sfc-verify-only'  = @('healthy', 'timedOut', 'integrityViolations')
}

function New-NotRunRawData {
    # The host reads the catalog's rawData even when no command ran: no exit code, no duration.
    param([string]$Name)
    $rawData = [ordered]@{ state = 'executionFailed' }
    foreach ($flag in $OutcomeFlags[$Name]) { $rawData[$flag] = $false }
    $rawData.exitCode = -1
    $rawData.durationMs = 0
    return $rawData
}

$name = ''
if ($Collector) { $name = $Collector.Trim() }
if (-not $SingleCollectors.ContainsKey($name)) {
    Write-TelvoraErrorLine -Text "Unknown Telvora collector: $name."
    exit 1
}
$signalId = $SingleCollectors[$name]

try {
    $global:TelvoraCollectorMode = 'object'
    $path = Join-Path $scriptsRoot ('collectors\{0}.ps1' -f $name)
    $result = $null
    foreach ($item in @(& $path -TargetComputerName (Get-TelvoraNormalizedTarget $TargetComputerName))) {
        $value = $item
        if ($item -is [System.Management.Automation.PSObject]) { $value = $item.BaseObject }
        if ($value -is [System.Collections.IDictionary] -and $value.Contains('signals')) { $result = $value }
    }
    $signal = $null
    if ($null -ne $result) {
        foreach ($candidate in (ConvertTo-TelvoraList $result['signals'])) {
            if ([string](Get-TelvoraValue $candidate 'id' '') -ceq $signalId) { $signal = $candidate; break }
        }
    }
    if ($null -eq $signal) {
        $signal = New-TelvoraSignal -Id $signalId -Status 'unknown' -Description 'The analysis produced no result.' -RawData (New-NotRunRawData -Name $name)
    } elseif ($null -eq (Get-TelvoraValue $signal 'rawData')) {
        # The collector could not reach the computer or run its probe: its signal says why.
        $signal['rawData'] = New-NotRunRawData -Name $name
    }
    Write-TelvoraDocument -Document $signal
} catch {
    Write-TelvoraErrorLine -Text ("The $name analysis failed: " + (Get-TelvoraFailureMessage $_))
    exit 1
}
exit 0

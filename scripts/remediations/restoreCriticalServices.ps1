# Restores the approved start modes of disabled services on a strict allow-list; nothing else is touched.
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

$context = New-TelvoraRemediationContext -RemediationId 'services.restoreCriticalDefaults' -DryRun:$DryRun
# The allow-list: Windows defaults, and whether the service is meant to run continuously.
$allowList = @(
    @{ name = 'wuauserv'; startMode = 'Manual'; registryStart = 3; keepRunning = $false }
    @{ name = 'BITS'; startMode = 'Manual'; registryStart = 3; keepRunning = $false }
    @{ name = 'CryptSvc'; startMode = 'Automatic'; registryStart = 2; keepRunning = $true }
    @{ name = 'Dnscache'; startMode = 'Automatic'; registryStart = 2; keepRunning = $true }
    @{ name = 'Dhcp'; startMode = 'Automatic'; registryStart = 2; keepRunning = $true }
    @{ name = 'EventLog'; startMode = 'Automatic'; registryStart = 2; keepRunning = $true }
)

try {
    if (-not (Test-TelvoraRemediationPreconditions -Context $context -TargetComputerName $TargetComputerName)) { exit 0 }
    $affected = @()
    foreach ($entry in $allowList) {
        $state = Get-TelvoraServiceStartMode -Name $entry.name
        if ($state.exists -and $state.startMode -eq 'Disabled') { $affected += @{ entry = $entry; before = $state } }
    }
    if ($affected.Count -eq 0) {
        foreach ($entry in $allowList) {
            $state = Get-TelvoraServiceStartMode -Name $entry.name
            Add-TelvoraValidationCheck -Context $context -Id "service.$($entry.name).startMode" -Label "$($entry.name) start mode" -Before $state.startMode -After $state.startMode -Passed ($state.startMode -ne 'Disabled')
        }
        $status = 'succeeded'
        if ($context.dryRun) { $status = 'preview_ready' }
        Complete-TelvoraRemediation -Context $context -Status $status -Summary 'No service of the allow-list is disabled; nothing needs to change.'
        exit 0
    }
    if ($context.dryRun) {
        foreach ($item in $affected) {
            Add-TelvoraValidationCheck -Context $context -Id "service.$($item.entry.name).startMode" -Label "$($item.entry.name) start mode" -Before $item.before.startMode -Passed $true -NoAfter
        }
        $names = @($affected | ForEach-Object { '{0} ({1})' -f $_.entry.name, $_.entry.startMode })
        Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary ('These disabled services would get their Windows default start mode back: ' + ($names -join ', ') + '.') -ValidationPassed $true
        exit 0
    }

    $index = 0
    foreach ($item in $affected) {
        $index++
        $name = $item.entry.name
        Write-TelvoraRemediationProgress -Context $context -Phase 'remediating' -Message "Restoring $name" -Percent ([int](10 + 70 * $index / $affected.Count)) -StepIndex 2 -StepTotal 5
        try {
            try {
                Set-Service -Name $name -StartupType $item.entry.startMode -ErrorAction Stop
            } catch {
                # Some services refuse the service API even to administrators; their registry start value is the supported fallback.
                Set-ItemProperty -LiteralPath "HKLM:\SYSTEM\CurrentControlSet\Services\$name" -Name 'Start' -Value $item.entry.registryStart -Type DWord -ErrorAction Stop
            }
            if ($item.entry.keepRunning) { Start-Service -Name $name -ErrorAction Stop }
            $context.changed++
        } catch {
            $context.failed++
        }
    }

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Checking service start modes' -Percent 85 -StepIndex 3 -StepTotal 5
    $expected = @{ 'Manual' = 'Manual'; 'Automatic' = 'Auto' }
    $allPassed = $true
    foreach ($item in $affected) {
        $name = $item.entry.name
        $after = Get-TelvoraServiceStartMode -Name $name
        $modePassed = ($after.startMode -eq $expected[$item.entry.startMode])
        Add-TelvoraValidationCheck -Context $context -Id "service.$name.startMode" -Label "$name start mode" -Before $item.before.startMode -After $after.startMode -Passed $modePassed
        if (-not $modePassed) { $allPassed = $false }
        if ($item.entry.keepRunning) {
            $running = ($after.state -eq 'Running')
            Add-TelvoraValidationCheck -Context $context -Id "service.$name.state" -Label "$name state" -Before $item.before.state -After $after.state -Passed $running
            if (-not $running) { $allPassed = $false }
        }
    }
    $status = 'succeeded'
    if ($context.changed -eq 0) { $status = 'failed' } elseif (-not $allPassed) { $status = 'validation_failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "$($context.changed) of $($affected.Count) disabled service(s) restored to their Windows default start mode."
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

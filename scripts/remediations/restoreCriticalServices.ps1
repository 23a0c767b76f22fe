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
    Write-TelvoraRemediationProgress -Context $context -Phase 'preparing' -Message 'Reading approved service defaults' -Percent 10
    $affected = @()
    foreach ($entry in $allowList) {
        $state = Get-TelvoraServiceStartMode -Name $entry.name
        if ($state.exists -and $state.startMode -eq 'Disabled') { $affected += @{ entry = $entry; before = $state } }
    }
    if ($context.dryRun) {
        foreach ($item in $affected) {
            Add-TelvoraValidationCheck -Context $context -Id "service.$($item.before.name).startMode" -Label "$($item.before.displayName) startup type" -Before $item.before.startMode -Passed $true
        }
        if ($affected.Count -eq 0) {
            Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary 'All approved services already use their default startup settings.'
        } else {
            $names = @($affected | ForEach-Object { '{0} ({1})' -f $_.before.name, $_.entry.startMode })
            Complete-TelvoraRemediation -Context $context -Status 'preview_ready' -Summary ("$($affected.Count) approved service(s) will get their default startup type back: " + ($names -join ', ') + '.')
        }
        exit 0
    }
    if ($affected.Count -eq 0) {
        Complete-TelvoraRemediation -Context $context -Status 'succeeded' -Summary 'All approved services already used their default startup settings; nothing was changed.'
        exit 0
    }

    foreach ($item in $affected) {
        $name = $item.before.name
        Write-TelvoraRemediationProgress -Context $context -Phase 'repairing' -Message "Restoring the startup type of $name" -Percent 45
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

    Write-TelvoraRemediationProgress -Context $context -Phase 'validating' -Message 'Verifying service states' -Percent 80
    $expected = @{ 'Manual' = 'Manual'; 'Automatic' = 'Auto' }
    foreach ($item in $affected) {
        $after = Get-TelvoraServiceStartMode -Name $item.before.name
        $id = "service.$($item.before.name)"
        Add-TelvoraValidationCheck -Context $context -Id "$id.startMode" -Label "$($item.before.displayName) startup type" -Before $item.before.startMode -After $after.startMode -Passed ($after.startMode -eq $expected[$item.entry.startMode])
        # Services started on demand may rightly be stopped; the others must run.
        Add-TelvoraValidationCheck -Context $context -Id "$id.state" -Label "$($item.before.displayName) state" -Before $item.before.state -After $after.state -Passed ((-not $item.entry.keepRunning) -or $after.state -eq 'Running')
    }
    $status = 'succeeded'
    if ($context.changed -eq 0) { $status = 'failed' }
    Complete-TelvoraRemediation -Context $context -Status $status -Summary "Restored the default startup type of $($context.changed) of $($affected.Count) approved service(s)."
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

# On-demand SFC VerifyOnly check of the protected system files; it changes nothing.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$commonRoot = Join-Path (Split-Path -Parent $PSScriptRoot) 'common'
. (Join-Path $commonRoot 'TelvoraJson.ps1')
. (Join-Path $commonRoot 'TelvoraRemote.ps1')
. (Join-Path $commonRoot 'TelvoraSignal.ps1')

$probe = {
    param($timeoutSeconds)
    $ErrorActionPreference = 'Stop'
    # The probe travels alone, as text, to a remote target: it carries its own helper.
    function Invoke-ProbeProcess($file, $arguments, $timeoutSeconds, $unicode) {
        $info = New-Object System.Diagnostics.ProcessStartInfo
        $info.FileName = $file
        $info.Arguments = $arguments
        $info.UseShellExecute = $false
        $info.RedirectStandardOutput = $true
        $info.RedirectStandardError = $true
        $info.CreateNoWindow = $true
        if ($unicode) { $info.StandardOutputEncoding = [System.Text.Encoding]::Unicode }
        $clock = [System.Diagnostics.Stopwatch]::StartNew()
        $process = [System.Diagnostics.Process]::Start($info)
        $output = $process.StandardOutput.ReadToEndAsync()
        $errorOutput = $process.StandardError.ReadToEndAsync()
        $finished = $process.WaitForExit($timeoutSeconds * 1000)
        if (-not $finished) {
            try { $process.Kill() } catch { }
            try { [void]$process.WaitForExit(5000) } catch { }
        }
        $text = ''
        if ($finished) { $text = ([string]$output.Result + "`n" + [string]$errorOutput.Result) -replace "`0", '' }
        $exitCode = $null
        if ($finished) { $exitCode = $process.ExitCode }
        [ordered]@{ finished = $finished; exitCode = $exitCode; output = $text; durationMs = [math]::Round($clock.Elapsed.TotalMilliseconds) }
    }
    $sfc = Join-Path $env:SystemRoot 'System32\sfc.exe'
    $run = Invoke-ProbeProcess $sfc '/verifyonly' $timeoutSeconds $true
    $state = 'executionFailed'
    if (-not $run.finished) { $state = 'timeout' }
    elseif ($run.output -match 'did not find any integrity violations') { $state = 'healthy' }
    elseif ($run.output -match 'found integrity violations') { $state = 'integrityViolations' }
    $elevation = ($run.output -match 'must be an administrator')
    [ordered]@{ state = $state; exitCode = $run.exitCode; durationMs = $run.durationMs; elevationRequired = $elevation; probeErrors = @() }
}

$interpret = {
    param($facts)
    $state = [string](Get-TelvoraValue $facts 'state' 'executionFailed')
    $exitCode = Get-TelvoraValue $facts 'exitCode'
    if ($null -eq $exitCode) { $exitCode = -1 }
    $rawData = [ordered]@{
        state               = $state
        healthy             = ($state -eq 'healthy')
        timedOut            = ($state -eq 'timeout')
        integrityViolations = ($state -eq 'integrityViolations')
        exitCode            = $exitCode
        durationMs          = (Get-TelvoraValue $facts 'durationMs')
    }
    $status = 'warning'; $description = "SFC VerifyOnly could not complete (exit code $exitCode)."
    if ((Get-TelvoraValue $facts 'elevationRequired' $false)) { $description = 'SFC VerifyOnly requires an elevated session.' }
    if ($state -eq 'healthy') { $status = 'ok'; $description = 'SFC VerifyOnly found no integrity violations.' }
    elseif ($state -eq 'integrityViolations') { $status = 'critical'; $description = 'SFC VerifyOnly found integrity violations in protected system files.' }
    elseif ($state -eq 'timeout') { $description = 'SFC VerifyOnly exceeded the allowed deep-analysis time.' }
    New-TelvoraSignal -Id 'system.sfc.verifyOnly' -Status $status -Description $description -RawData $rawData
}

# Verification of every protected file takes minutes; 45 minutes is its ceiling here.
$result = Invoke-TelvoraCollector -Collector 'sfc-verify-only' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @(2700) -TimeoutSeconds 2760
Publish-TelvoraCollectorResult -Result $result

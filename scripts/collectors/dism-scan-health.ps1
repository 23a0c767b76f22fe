# On-demand DISM ScanHealth deep analysis of the Component Store.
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
    param($mode, $timeoutSeconds)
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
    $dism = Join-Path $env:SystemRoot 'System32\dism.exe'
    # /English keeps the verdict lines parseable whatever the display language.
    $run = Invoke-ProbeProcess $dism "/Online /Cleanup-Image /$mode /English" $timeoutSeconds $false
    $codes = @()
    foreach ($match in [regex]::Matches($run.output, '0x[0-9A-Fa-f]{8}')) {
        $code = '0x' + $match.Value.Substring(2).ToUpperInvariant()
        if ($codes -notcontains $code) { $codes += $code }
    }
    $state = 'executionFailed'
    if (-not $run.finished) { $state = 'timeout' }
    elseif ($run.output -match 'No component store corruption detected') { $state = 'healthy' }
    elseif ($run.output -match 'component store cannot be repaired') { $state = 'nonRepairable' }
    elseif ($run.output -match 'component store is repairable') { $state = 'repairable' }
    $elevation = ($run.exitCode -eq 740) -or ($run.output -match 'Elevated permissions are required')
    [ordered]@{ state = $state; exitCode = $run.exitCode; errorCodes = @($codes); durationMs = $run.durationMs; elevationRequired = $elevation; probeErrors = @() }
}

$interpret = {
    param($facts)
    $state = [string](Get-TelvoraValue $facts 'state' 'executionFailed')
    $exitCode = Get-TelvoraValue $facts 'exitCode'
    if ($null -eq $exitCode) { $exitCode = -1 }
    $rawData = [ordered]@{
        state         = $state
        healthy       = ($state -eq 'healthy')
        timedOut      = ($state -eq 'timeout')
        repairable    = ($state -eq 'repairable')
        nonRepairable = ($state -eq 'nonRepairable')
        exitCode      = $exitCode
        durationMs    = (Get-TelvoraValue $facts 'durationMs')
    }
    # The verdict DISM printed, in the servicing API's words.
    $health = @{ healthy = 'Healthy'; repairable = 'Repairable'; nonRepairable = 'NonRepairable' }
    if ($health.ContainsKey($state)) { $rawData.imageHealthState = $health[$state] }
    $status = 'warning'; $description = "DISM ScanHealth could not complete (exit code $exitCode)."
    if ($state -eq 'healthy') { $status = 'ok'; $description = 'DISM ScanHealth found no Component Store corruption.' }
    elseif ($state -eq 'repairable' -or $state -eq 'nonRepairable') { $status = 'critical'; $description = "DISM ScanHealth confirms a $state Component Store." }
    elseif ($state -eq 'timeout') { $description = 'DISM ScanHealth exceeded the allowed deep-analysis time.' }
    New-TelvoraSignal -Id 'componentStore.dism.scanHealth' -Status $status -Description $description -RawData $rawData
}

# ScanHealth reads the whole store and can take many minutes; 45 minutes is its ceiling here.
$result = Invoke-TelvoraCollector -Collector 'dism-scan-health' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret -ProbeArguments @('ScanHealth', 2700) -TimeoutSeconds 2760
Publish-TelvoraCollectorResult -Result $result

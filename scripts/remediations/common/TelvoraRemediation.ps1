# Shared helpers of the remediation scripts: elevation, the progress file, validation checks,
# bounded child processes and the result document.
Set-StrictMode -Version Latest

function Test-TelvoraElevated {
    $identity = [Security.Principal.WindowsIdentity]::GetCurrent()
    $principal = New-Object Security.Principal.WindowsPrincipal($identity)
    return $principal.IsInRole([Security.Principal.WindowsBuiltInRole]::Administrator)
}

function New-TelvoraRemediationContext {
    param([Parameter(Mandatory = $true)][string]$RemediationId, [switch]$DryRun)
    return @{
        remediationId = $RemediationId
        executionId   = [guid]::NewGuid().ToString()
        dryRun        = [bool]$DryRun
        startedAt     = (Get-TelvoraTimestamp)
        clock         = [Diagnostics.Stopwatch]::StartNew()
        checks        = New-Object System.Collections.ArrayList
        changed       = 0
        failed        = 0
        reclaimed     = [int64]0
    }
}

function Write-TelvoraRemediationProgress {
    # The host polls this file; it is written whole to a sibling and moved into place so that
    # a poll never reads half a document. A preview is not polled and writes nothing. The job
    # reports steps 1 (preparing) and 2 (the change) of the five the session shows; the session
    # adds validation, the new scan and the comparison.
    param($Context, [string]$Phase, [string]$Message, [int]$Percent)
    if ($Context.dryRun) { return }
    $path = $env:TELVORA_REMEDIATION_PROGRESS_FILE
    if (-not $path) { return }
    $step = 2
    if ($Phase -eq 'preparing') { $step = 1 }
    try {
        $document = [ordered]@{ phase = $Phase; message = $Message; percent = $Percent; stepIndex = $step; stepTotal = 5 }
        $temporary = $path + '.tmp'
        [IO.File]::WriteAllText($temporary, (ConvertTo-TelvoraJson $document), (New-Object System.Text.UTF8Encoding($false)))
        Move-Item -LiteralPath $temporary -Destination $path -Force
    } catch {
        # Progress is advisory; a failed write must not fail the repair.
    }
}

function Add-TelvoraValidationCheck {
    param(
        $Context,
        [Parameter(Mandatory = $true)][string]$Id,
        [Parameter(Mandatory = $true)][string]$Label,
        [AllowNull()] $Before,
        [AllowNull()] $After,
        [bool]$Passed,
        [string]$Message
    )
    $check = [ordered]@{ id = $Id; label = $Label }
    if ($null -ne $Before) { $check.before = $Before }
    if ($null -ne $After) { $check.after = $After }
    $check.passed = $Passed
    if ($Message) { $check.message = $Message }
    [void]$Context.checks.Add($check)
}

function Complete-TelvoraRemediation {
    # Prints the result document; the caller exits 0 afterwards.
    param($Context, [Parameter(Mandatory = $true)][string]$Status, [Parameter(Mandatory = $true)][string]$Summary, [AllowNull()] $ValidationPassed = $null)
    $passed = $ValidationPassed
    if ($null -eq $passed) {
        $passed = $true
        foreach ($check in $Context.checks) { if (-not $check.passed) { $passed = $false } }
    }
    # A change whose checks show the expected state was not reached is no success.
    if ($Status -eq 'succeeded' -and -not $passed) { $Status = 'validation_failed' }
    $mode = 'execute'
    if ($Context.dryRun) { $mode = 'dry_run' }
    $document = [ordered]@{
        schemaVersion    = '1.0'
        remediationId    = $Context.remediationId
        executionId      = $Context.executionId
        mode             = $mode
        startedAt        = $Context.startedAt
        finishedAt       = (Get-TelvoraTimestamp)
        durationMs       = [int64]$Context.clock.Elapsed.TotalMilliseconds
        status           = $Status
        summary          = $Summary
        changedItemCount = [int]$Context.changed
        failedItemCount  = [int]$Context.failed
        reclaimedBytes   = [int64]$Context.reclaimed
        validation       = [ordered]@{ passed = [bool]$passed; checks = @($Context.checks) }
    }
    Write-TelvoraDocument -Document $document
}

function Test-TelvoraRemediationPreconditions {
    # Repairs run only on this computer and only elevated; otherwise the result says why and nothing changes.
    param($Context, [string]$TargetComputerName)
    if (-not (Test-TelvoraLocalTarget -TargetComputerName $TargetComputerName)) {
        Add-TelvoraValidationCheck -Context $Context -Id 'target.local' -Label 'Target is this computer' -Before $TargetComputerName -Passed $false -Message 'Remote remediation is not supported.'
        Complete-TelvoraRemediation -Context $Context -Status 'failed' -Summary "Remediation of the remote computer $TargetComputerName is not supported; nothing was changed." -ValidationPassed $false
        return $false
    }
    if (-not (Test-TelvoraElevated)) {
        Add-TelvoraValidationCheck -Context $Context -Id 'session.elevated' -Label 'Administrator rights' -Before $false -Passed $false -Message 'Run Telvora Vuze as an administrator to use this remediation.'
        Complete-TelvoraRemediation -Context $Context -Status 'failed' -Summary 'This remediation requires administrator rights; nothing was changed.' -ValidationPassed $false
        return $false
    }
    return $true
}

function Invoke-TelvoraBoundedProcess {
    # Runs a servicing tool without a window, reading both outputs, and kills it at the time limit.
    param([string]$FilePath, [string]$Arguments, [int]$TimeoutSeconds, [switch]$UnicodeOutput)
    $info = New-Object System.Diagnostics.ProcessStartInfo
    $info.FileName = $FilePath
    $info.Arguments = $Arguments
    $info.UseShellExecute = $false
    $info.RedirectStandardOutput = $true
    $info.RedirectStandardError = $true
    $info.CreateNoWindow = $true
    if ($UnicodeOutput) { $info.StandardOutputEncoding = [System.Text.Encoding]::Unicode }
    $process = [System.Diagnostics.Process]::Start($info)
    $output = $process.StandardOutput.ReadToEndAsync()
    $errorOutput = $process.StandardError.ReadToEndAsync()
    $finished = $process.WaitForExit($TimeoutSeconds * 1000)
    if (-not $finished) {
        try { $process.Kill() } catch { }
        try { [void]$process.WaitForExit(5000) } catch { }
        return @{ finished = $false; exitCode = $null; output = '' }
    }
    $text = ([string]$output.Result + "`n" + [string]$errorOutput.Result) -replace "`0", ''
    return @{ finished = $true; exitCode = $process.ExitCode; output = $text }
}

function Get-TelvoraSystemDriveFreeBytes {
    $drive = $env:SystemDrive
    if (-not $drive) { $drive = 'C:' }
    return [int64](New-Object System.IO.DriveInfo($drive)).AvailableFreeSpace
}

function Get-TelvoraServiceStartMode {
    param([string]$Name)
    $service = @(Get-CimInstance -ClassName Win32_Service -Filter "Name='$Name'")
    if ($service.Count -eq 0) { return @{ exists = $false; name = $Name; displayName = $Name; startMode = 'NotFound'; state = 'NotFound' } }
    return @{ exists = $true; name = [string]$service[0].Name; displayName = [string]$service[0].DisplayName; startMode = [string]$service[0].StartMode; state = [string]$service[0].State }
}

function Get-TelvoraCbsLogEntry {
    # Lines of the servicing log written since a time and matching a pattern; $null when the log
    # cannot be read. Only its end is read: the log grows to hundreds of megabytes.
    param([datetime]$Since, [string]$Pattern)
    $path = Join-Path $env:SystemRoot 'Logs\CBS\CBS.log'
    if (-not (Test-Path -LiteralPath $path -PathType Leaf)) { return $null }
    $entries = New-Object System.Collections.ArrayList
    try {
        $stream = New-Object System.IO.FileStream($path, [IO.FileMode]::Open, [IO.FileAccess]::Read, ([IO.FileShare]::ReadWrite -bor [IO.FileShare]::Delete))
    } catch {
        return $null
    }
    try {
        [void]$stream.Seek([math]::Max([int64]0, $stream.Length - 16777216), [IO.SeekOrigin]::Begin)
        $reader = New-Object System.IO.StreamReader($stream)
        while ($null -ne ($line = $reader.ReadLine())) {
            if ($line -notmatch '^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}),\s+\w+\s+\w+\s+(.*)$') { continue }
            $time = [datetime]::ParseExact($Matches[1], 'yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture)
            $text = $Matches[2]
            if ($time -ge $Since -and $text -match $Pattern) { [void]$entries.Add(@{ time = $time; text = $text }) }
        }
    } finally { $stream.Dispose() }
    return , $entries.ToArray()
}

# Scan runner: runs every scan collector against the target, a few at a time, each in its own
# runspace with a time limit, and prints one scan payload. Progress goes to standard error.
[CmdletBinding()]
param(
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

# Order of the payload's signals: devices before hardware-reliability keeps devices.problemDevices
# the first devices signal.
$ScanCollectors = @(
    'system', 'storage', 'windows-update', 'pending-reboot', 'windows-update-services', 'software-distribution',
    'security', 'services', 'startup', 'boot-logon', 'application-reliability', 'devices', 'hardware-reliability',
    'recent-changes', 'network', 'memory', 'cpu', 'wmi-health', 'event-log', 'component-store', 'dism-check-health',
    'cbs-recent', 'panther-upgrade'
)
$CollectorTimeoutSeconds = 120
# A slow computer (or a test that cannot wait two minutes) may set another limit, 5 to 600 seconds.
$requestedTimeout = 0
if ([int]::TryParse([string]$env:TELVORA_COLLECTOR_TIMEOUT_SECONDS, [ref]$requestedTimeout) -and $requestedTimeout -ge 5 -and $requestedTimeout -le 600) {
    $CollectorTimeoutSeconds = $requestedTimeout
}
# Collectors mostly wait on WMI, event logs and servicing tools; a few at once shortens the scan
# without competing with the user for the processor.
$MaxConcurrentCollectors = 4
$ProgressPrefix = '__TELVORA_PROGRESS__|'

function Write-TelvoraProgressLine {
    param([int]$Index, [int]$Total, [string]$Collector)
    Write-TelvoraErrorLine -Text ('{0}{1}|{2}|{3}' -f $ProgressPrefix, $Index, $Total, $Collector)
}

function New-TelvoraCollectorRunspace {
    $state = [System.Management.Automation.Runspaces.InitialSessionState]::CreateDefault()
    # Execution policies exist only on Windows; elsewhere a runspace that names one cannot open.
    if ([Environment]::OSVersion.Platform -eq [PlatformID]::Win32NT) {
        try { $state.ExecutionPolicy = [Microsoft.PowerShell.ExecutionPolicy]::Bypass } catch { }
    }
    $mode = New-Object System.Management.Automation.Runspaces.SessionStateVariableEntry('TelvoraCollectorMode', 'object', 'Collectors hand their result to the scan runner.')
    $state.Variables.Add($mode)
    $runspace = [runspacefactory]::CreateRunspace($state)
    $runspace.Open()
    return $runspace
}

function Get-TelvoraPlaceholderSignals {
    param([string]$Collector, [string]$Reason)
    $signals = @()
    foreach ($id in (Get-TelvoraCollectorSignalIds -Collector $Collector)) {
        $signals += (New-TelvoraUnknownSignal -Id $id -Reason $Reason)
    }
    return , $signals
}

function Resolve-TelvoraCollectorOutcome {
    # Keeps exactly the collector's own signals, once each, in catalog order; anything missing
    # becomes an "unknown" signal and a limitation.
    param([string]$Collector, [AllowNull()] $Result, [object[]]$ExtraLimitations = @())
    $limitations = @($ExtraLimitations)
    $reported = @()
    if ($null -ne $Result) {
        $reported = ConvertTo-TelvoraList (Get-TelvoraValue $Result 'signals')
        foreach ($limitation in (ConvertTo-TelvoraList (Get-TelvoraValue $Result 'limitations'))) {
            $category = [string](Get-TelvoraValue $limitation 'category' 'collectorReportedError')
            if ($script:TelvoraCategories -cnotcontains $category) { $category = 'collectorReportedError' }
            $message = [string](Get-TelvoraValue $limitation 'message' 'The collector reported an error.')
            $limitations += (New-TelvoraLimitation -Collector $Collector -Category $category -Message $message)
        }
    }
    $signals = @()
    foreach ($id in (Get-TelvoraCollectorSignalIds -Collector $Collector)) {
        $match = $null
        foreach ($candidate in $reported) {
            if ([string](Get-TelvoraValue $candidate 'id' '') -ceq $id) { $match = $candidate; break }
        }
        if ($null -eq $match) {
            $signals += (New-TelvoraUnknownSignal -Id $id -Reason "The $Collector collector did not report this fact.")
            if ($null -ne $Result) {
                $limitations += (New-TelvoraLimitation -Collector $Collector -Category 'invalidOutput' -Message "The collector did not report the signal $id.")
            }
        } else {
            $signals += $match
        }
    }
    return @{ signals = $signals; limitations = $limitations }
}

function Start-TelvoraCollectorRun {
    param([string]$Collector, [string]$Target)
    $path = Join-Path $scriptsRoot ('collectors\{0}.ps1' -f $Collector)
    if (-not (Test-Path -LiteralPath $path -PathType Leaf)) {
        throw (New-Object System.IO.FileNotFoundException("Collector script not found: $path"))
    }
    $runspace = New-TelvoraCollectorRunspace
    $shell = [powershell]::Create()
    $shell.Runspace = $runspace
    [void]$shell.AddCommand($path).AddParameter('TargetComputerName', $Target)
    $handle = $shell.BeginInvoke()
    return @{ collector = $Collector; shell = $shell; runspace = $runspace; handle = $handle; clock = [Diagnostics.Stopwatch]::StartNew() }
}

function Complete-TelvoraCollectorRun {
    param($Run)
    $result = $null
    $failure = $null
    try {
        $output = $Run.shell.EndInvoke($Run.handle)
        foreach ($item in $output) {
            $value = $item
            if ($item -is [System.Management.Automation.PSObject]) { $value = $item.PSObject.BaseObject }
            if ($value -is [System.Collections.IDictionary] -and $value.Contains('signals')) { $result = $value }
        }
        if ($null -eq $result -and $Run.shell.Streams.Error.Count -gt 0) { $failure = $Run.shell.Streams.Error[0] }
    } catch {
        $failure = $_
    }
    try { $Run.shell.Dispose() } catch { }
    try { $Run.runspace.Dispose() } catch { }
    return @{ result = $result; failure = $failure }
}

$script:TelvoraCategories = @('missing', 'timeout', 'accessDenied', 'unavailable', 'invalidOutput', 'executionFailed', 'collectorReportedError')

try {
    $scanClock = [Diagnostics.Stopwatch]::StartNew()
    $startedAt = Get-TelvoraTimestamp
    $target = Get-TelvoraNormalizedTarget -TargetComputerName $TargetComputerName
    $total = $ScanCollectors.Count
    $outcomes = @{}
    $completedCount = 0
    $abandoned = $false

    # A remote computer that cannot be reached is found once, not 23 times.
    $computerName = $target
    $unreachable = $null
    if (Test-TelvoraLocalTarget -TargetComputerName $target) {
        if ($env:COMPUTERNAME) { $computerName = $env:COMPUTERNAME }
    } else {
        try {
            $reported = Invoke-TelvoraTargetScript -TargetComputerName $target -TimeoutSeconds 30 -ScriptBlock { $env:COMPUTERNAME }
            if ($reported -and ([string]$reported).Trim().Length -gt 0) { $computerName = ([string]$reported).Trim() }
        } catch {
            $unreachable = $_
        }
    }

    if ($null -ne $unreachable) {
        $category = Get-TelvoraLimitationCategory $unreachable
        if ($category -ne 'accessDenied') { $category = 'unavailable' }
        $message = "The computer $target could not be reached: " + (Get-TelvoraFailureMessage $unreachable)
        $index = 0
        foreach ($collector in $ScanCollectors) {
            $index++
            Write-TelvoraProgressLine -Index $index -Total $total -Collector $collector
            $outcomes[$collector] = @{
                signals     = (Get-TelvoraPlaceholderSignals -Collector $collector -Reason $message)
                limitations = @(New-TelvoraLimitation -Collector $collector -Category $category -Message $message)
            }
        }
    } else {
        $queue = New-Object System.Collections.Queue
        foreach ($collector in $ScanCollectors) { $queue.Enqueue($collector) }
        $active = New-Object System.Collections.ArrayList
        $index = 0
        while ($queue.Count -gt 0 -or $active.Count -gt 0) {
            while ($queue.Count -gt 0 -and $active.Count -lt $MaxConcurrentCollectors) {
                $collector = [string]$queue.Dequeue()
                $index++
                Write-TelvoraProgressLine -Index $index -Total $total -Collector $collector
                try {
                    [void]$active.Add((Start-TelvoraCollectorRun -Collector $collector -Target $target))
                } catch {
                    $message = 'The collector could not be started: ' + (Get-TelvoraFailureMessage $_)
                    $outcomes[$collector] = Resolve-TelvoraCollectorOutcome -Collector $collector -Result $null -ExtraLimitations @(
                        New-TelvoraLimitation -Collector $collector -Category 'executionFailed' -Message $message)
                }
            }
            foreach ($run in @($active)) {
                if ($run.handle.IsCompleted) {
                    [void]$active.Remove($run)
                    $finished = Complete-TelvoraCollectorRun -Run $run
                    if ($null -ne $finished.result) {
                        $completedCount++
                        $outcomes[$run.collector] = Resolve-TelvoraCollectorOutcome -Collector $run.collector -Result $finished.result
                    } elseif ($null -ne $finished.failure) {
                        $message = Get-TelvoraFailureMessage $finished.failure
                        $category = Get-TelvoraLimitationCategory $finished.failure
                        if ($category -eq 'collectorReportedError') { $category = 'executionFailed' }
                        $outcomes[$run.collector] = Resolve-TelvoraCollectorOutcome -Collector $run.collector -Result $null -ExtraLimitations @(
                            New-TelvoraLimitation -Collector $run.collector -Category $category -Message $message)
                    } else {
                        $outcomes[$run.collector] = Resolve-TelvoraCollectorOutcome -Collector $run.collector -Result $null -ExtraLimitations @(
                            New-TelvoraLimitation -Collector $run.collector -Category 'missing' -Message 'The collector finished without a result.')
                    }
                } elseif ($run.clock.Elapsed.TotalSeconds -ge $CollectorTimeoutSeconds) {
                    # A stuck collector is abandoned, not awaited: its thread ends with the process.
                    [void]$active.Remove($run)
                    $abandoned = $true
                    try { [void]$run.shell.BeginStop($null, $null) } catch { }
                    $message = "The collector did not finish within $CollectorTimeoutSeconds seconds."
                    $outcomes[$run.collector] = Resolve-TelvoraCollectorOutcome -Collector $run.collector -Result $null -ExtraLimitations @(
                        New-TelvoraLimitation -Collector $run.collector -Category 'timeout' -Message $message)
                }
            }
            if ($active.Count -gt 0) { Start-Sleep -Milliseconds 100 }
        }
    }

    $signals = @()
    $limitations = @()
    foreach ($collector in $ScanCollectors) {
        $outcome = $outcomes[$collector]
        $signals += @($outcome.signals)
        $limitations += @($outcome.limitations)
    }

    $payload = [ordered]@{
        scanId       = ('scan-{0}-{1}' -f (Get-Date).ToUniversalTime().ToString('yyyyMMddHHmmss'), [guid]::NewGuid().ToString('N').Substring(0, 8))
        computerName = $computerName
        startedAt    = $startedAt
        finishedAt   = (Get-TelvoraTimestamp)
        durationMs   = [int64]$scanClock.Elapsed.TotalMilliseconds
        target       = (Get-TelvoraScanTarget -TargetComputerName $TargetComputerName)
        runtime      = [ordered]@{
            expectedCollectorCount  = $total
            completedCollectorCount = $completedCount
            collectorTimeoutSeconds = $CollectorTimeoutSeconds
            limitations             = @($limitations)
        }
        signals      = @($signals)
    }
    Write-TelvoraDocument -Document $payload
} catch {
    Write-TelvoraErrorLine -Text ('The Telvora scan runner failed: ' + (Get-TelvoraFailureMessage $_))
    exit 1
}

if ($abandoned) {
    # Abandoned collector threads must not keep the process alive after the payload is out.
    [Environment]::Exit(0)
}
exit 0

# Processor load sampled during the scan, with the heaviest processes.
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
    $ErrorActionPreference = 'Stop'
    $errors = @()
    # Five one-second samples: long enough to smooth a spike, short enough for the scan.
    $samples = @()
    for ($i = 0; $i -lt 5; $i++) {
        try {
            $total = Get-CimInstance -ClassName Win32_PerfFormattedData_PerfOS_Processor -Filter "Name='_Total'"
            $samples += [double]$total.PercentProcessorTime
        } catch {
            $errors += @{ area = 'Processor counters'; message = $_.Exception.Message }
            break
        }
        if ($i -lt 4) { Start-Sleep -Seconds 1 }
    }
    $average = $null
    if (@($samples).Count -gt 0) { $average = [math]::Round((($samples | Measure-Object -Average).Average), 1) }

    $processors = @(Get-CimInstance -ClassName Win32_Processor)
    $cores = 0; $logical = 0; $clock = 0; $processorName = $null
    foreach ($cpu in $processors) {
        $cores += [int]$cpu.NumberOfCores
        $logical += [int]$cpu.NumberOfLogicalProcessors
        if ([int]$cpu.MaxClockSpeed -gt $clock) { $clock = [int]$cpu.MaxClockSpeed }
        if (-not $processorName) { $processorName = ([string]$cpu.Name).Trim() }
    }

    $topCpu = @()
    $topMemory = @()
    try {
        $processes = @(Get-Process | Where-Object { $_.Id -ne 0 })
        foreach ($p in ($processes | Sort-Object -Property @{ Expression = { try { $_.TotalProcessorTime.TotalSeconds } catch { 0 } } } -Descending | Select-Object -First 5)) {
            $seconds = 0
            try { $seconds = [math]::Round($p.TotalProcessorTime.TotalSeconds, 1) } catch { }
            $topCpu += [ordered]@{ id = $p.Id; name = $p.ProcessName; cpuSeconds = $seconds }
        }
        foreach ($p in ($processes | Sort-Object -Property WorkingSet64 -Descending | Select-Object -First 5)) {
            $topMemory += [ordered]@{ id = $p.Id; name = $p.ProcessName; workingSetMb = [math]::Round($p.WorkingSet64 / 1048576, 1) }
        }
    } catch {
        $errors += @{ area = 'Processes'; message = $_.Exception.Message }
    }

    [ordered]@{
        averageCpuLoad     = $average
        sampleCount        = @($samples).Count
        topProcesses       = @($topCpu)
        topMemoryProcesses = @($topMemory)
        processorName      = $processorName
        physicalCores      = $cores
        logicalProcessors  = $logical
        maxClockMhz        = $clock
        probeErrors        = @($errors)
    }
}

$interpret = {
    param($facts)
    $average = Get-TelvoraValue $facts 'averageCpuLoad'
    $rawData = [ordered]@{
        averageCpuLoad     = $average
        sampleCount        = (Get-TelvoraValue $facts 'sampleCount' 0)
        topProcesses       = (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'topProcesses'))
        topMemoryProcesses = (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'topMemoryProcesses'))
        processorName      = (Get-TelvoraValue $facts 'processorName')
        physicalCores      = (Get-TelvoraValue $facts 'physicalCores')
        logicalProcessors  = (Get-TelvoraValue $facts 'logicalProcessors')
        maxClockMhz        = (Get-TelvoraValue $facts 'maxClockMhz')
    }
    if ($null -eq $average) {
        return (New-TelvoraSignal -Id 'cpu.load.average' -Status 'unknown' -Description 'Processor load could not be sampled.' -RawData $rawData)
    }
    $status = 'ok'
    if ($average -ge 85) { $status = 'critical' } elseif ($average -ge 70) { $status = 'warning' }
    New-TelvoraSignal -Id 'cpu.load.average' -Status $status -Description "Average processor load during the scan was $average%." -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'cpu' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# Processor time counters of the stand-in machine. A formatted counter is a whole percent: the
# successive reads of _Total take turns around the profile's average load, so that any five
# consecutive reads average to it (to the tenth when five times the load is a whole number).
$script:ProcessorCounterReads = 0

Register-StandInCimClass -ClassName 'Win32_PerfFormattedData_PerfOS_Processor' -Instances {
    param($Machine)
    $total = [int][math]::Round([double]$Machine.model.cpu.averageCpuLoad * 5)
    $base = [math]::Floor($total / 5)
    $above = $total - 5 * $base
    $turn = $script:ProcessorCounterReads % 5
    $script:ProcessorCounterReads++
    $percent = $base
    if ($turn -lt $above) { $percent = $base + 1 }
    $logical = [int]$Machine.model.system.hardware.logicalProcessors
    for ($index = 0; $index -lt $logical; $index++) {
        @{ Name = [string]$index; PercentProcessorTime = [uint64]$percent; PercentIdleTime = [uint64](100 - $percent) }
    }
    @{ Name = '_Total'; PercentProcessorTime = [uint64]$percent; PercentIdleTime = [uint64](100 - $percent) }
}

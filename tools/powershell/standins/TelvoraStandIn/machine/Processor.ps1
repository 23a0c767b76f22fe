# The processor of the stand-in machine: one Win32_Processor package holding all its cores.
Register-StandInCimClass -ClassName 'Win32_Processor' -Instances {
    param($Machine)
    $hardware = $Machine.model.system.hardware
    $clock = 2400
    if ($null -ne $hardware.maxClockMhz) { $clock = [int]$hardware.maxClockMhz }
    @{
        DeviceID                  = 'CPU0'
        # Windows pads some processor names with blanks.
        Name                      = [string]$hardware.processor + '  '
        NumberOfCores             = [uint32]$hardware.physicalCores
        NumberOfLogicalProcessors = [uint32]$hardware.logicalProcessors
        MaxClockSpeed             = [uint32]$clock
        CurrentClockSpeed         = [uint32]$clock
        LoadPercentage            = [uint16][math]::Round([double]$Machine.model.cpu.averageCpuLoad)
    }
}

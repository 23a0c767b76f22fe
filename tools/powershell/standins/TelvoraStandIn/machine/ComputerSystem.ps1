# The computer of the stand-in machine: Win32_ComputerSystem (maker, model, signed-in user and
# installed memory).
Register-StandInCimClass -ClassName 'Win32_ComputerSystem' -Instances {
    param($Machine)
    $system = $Machine.model.system
    $device = $system.device
    $user = $null
    if ($device.loggedOnUser) { $user = [string]$device.loggedOnUser }
    $domain = 'WORKGROUP'
    if ($user -and $user.Contains('\')) { $domain = $user.Split('\')[0] }
    @{
        Name                      = [string]$Machine.computerName
        Manufacturer              = [string]$device.manufacturer
        Model                     = [string]$device.model
        SystemType                = [string]$device.systemType
        UserName                  = $user
        Domain                    = $domain
        PartOfDomain              = ($domain -ne 'WORKGROUP')
        TotalPhysicalMemory       = [uint64][math]::Round([double]$system.hardware.memoryGb * 1073741824)
        NumberOfProcessors        = [uint32]1
        NumberOfLogicalProcessors = [uint32]$system.hardware.logicalProcessors
    }
}

# The firmware of the stand-in machine: Win32_BIOS, the firmware type Windows records at boot
# (PEFirmwareType: 1 legacy BIOS, 2 UEFI), and the Secure Boot state Confirm-SecureBootUEFI reads.
Register-StandInCimClass -ClassName 'Win32_BIOS' -Instances {
    param($Machine)
    $firmware = $Machine.model.system.firmware
    $released = ConvertFrom-StandInTime $firmware.biosReleaseDate
    if ($null -ne $released) { $released = $released.ToLocalTime() }
    @{
        Manufacturer      = [string]$firmware.manufacturer
        SMBIOSBIOSVersion = [string]$firmware.biosVersion
        ReleaseDate       = $released
        SerialNumber      = [string]$Machine.model.system.device.serialNumber
    }
}

Register-StandInRegistry -Keys {
    param($Machine)
    $type = [string]$Machine.model.system.firmware.firmwareType
    if (-not $type) { return $null }
    $code = 1
    if ($type -ieq 'UEFI') { $code = 2 }
    @{ 'HKLM:\SYSTEM\CurrentControlSet\Control' = [ordered]@{ PEFirmwareType = [int]$code } }
}

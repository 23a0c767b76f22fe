# Secure Boot of the stand-in machine: true or false on UEFI firmware; on legacy BIOS, or when the
# profile leaves the state undetermined, the command fails as Windows does there.
function Confirm-SecureBootUEFI {
    [CmdletBinding()]
    param()
    Assert-StandInAnswer -Subject @('Confirm-SecureBootUEFI')
    $system = (Get-StandInModel).system
    $enabled = $system.security.secureBootEnabled
    if ([string]$system.firmware.firmwareType -ine 'UEFI' -or $null -eq $enabled) {
        throw (New-Object System.PlatformNotSupportedException('Cmdlet not supported on this platform: 0xC0000002'))
    }
    return [bool]$enabled
}

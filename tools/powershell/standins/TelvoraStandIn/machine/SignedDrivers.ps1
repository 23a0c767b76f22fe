# The drivers of the machine's Plug and Play devices (Win32_PnPSignedDriver), one per device of
# the device table telvora-sim gives for the machine (its drivers inventory), as Windows reports
# them: the setup class in capitals, the driver date as a local DateTime, the first hardware id.
function ConvertTo-StandInSignedDriver {
    param([Parameter(Mandatory = $true)] $Device)
    $date = ConvertFrom-StandInTime $Device['driverDate']
    if ($null -ne $date) { $date = $date.ToLocalTime() }
    $class = $Device['deviceClass']
    if ($class) { $class = ([string]$class).ToUpperInvariant() }
    $hardwareId = $null
    if ($null -ne $Device['hardwareIds'] -and @($Device.hardwareIds).Count -gt 0) { $hardwareId = [string]@($Device.hardwareIds)[0] }
    [ordered]@{
        DeviceID           = [string]$Device['deviceId']
        DeviceName         = $Device['deviceName']
        Description        = $Device['deviceName']
        FriendlyName       = $null
        DeviceClass        = $class
        ClassGuid          = $Device['classGuid']
        Manufacturer       = $Device['manufacturer']
        DriverProviderName = $Device['provider']
        DriverVersion      = $Device['version']
        DriverDate         = $date
        DriverName         = $null
        InfName            = $Device['infName']
        IsSigned           = [bool]$Device['isSigned']
        Signer             = $Device['signer']
        HardWareID         = $hardwareId
        CompatID           = $null
        Started            = $null
        StartMode          = $null
        Status             = $null
    }
}

Register-StandInCimClass -ClassName 'Win32_PnPSignedDriver' -Instances {
    param($Machine)
    if ($null -eq $Machine['standInSignedDrivers']) {
        $drivers = New-Object System.Collections.ArrayList
        if ($Machine.Contains('inventories') -and $null -ne $Machine.inventories -and $Machine.inventories.Contains('drivers')) {
            foreach ($device in @($Machine.inventories.drivers)) { [void]$drivers.Add((ConvertTo-StandInSignedDriver -Device $device)) }
        }
        $Machine['standInSignedDrivers'] = $drivers.ToArray()
    }
    $Machine['standInSignedDrivers']
}

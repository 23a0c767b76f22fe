# The machine's Plug and Play devices (Win32_PnPEntity), from the device table telvora-sim builds
# for the profile (the drivers inventory: the catalog's devices and the profile's devices.extra).
# The table does not carry a device's service; the profile's devices.extra names it for the
# devices it adds.
Register-StandInCimClass -ClassName 'Win32_PnPEntity' -Instances {
    param($Machine)
    $services = @{}
    $devices = $Machine.model['devices']
    if ($null -ne $devices -and $devices.Contains('extra')) {
        foreach ($extra in @($devices.extra)) {
            if ($extra['deviceName'] -and $extra['service']) { $services[[string]$extra.deviceName] = [string]$extra.service }
        }
    }
    foreach ($device in @($Machine.inventories.drivers)) {
        $code = [uint32]0
        if ($null -ne $device['configManagerErrorCode']) { $code = [uint32]$device.configManagerErrorCode }
        $status = 'OK'
        if ($code -ne 0) { $status = 'Error' }
        $service = $null
        if ($services.ContainsKey([string]$device.deviceName)) { $service = $services[[string]$device.deviceName] }
        # The stand-in machine names every device's service (deviceServices, keyed by device id).
        if ($null -ne $Machine['deviceServices'] -and $Machine.deviceServices.Contains([string]$device.deviceId)) { $service = $Machine.deviceServices[[string]$device.deviceId] }
        $classGuid = $device['classGuid']
        if ($classGuid -eq '') { $classGuid = $null }
        @{
            Name                   = $device['deviceName']
            Caption                = $device['deviceName']
            Description            = $device['deviceName']
            DeviceID               = [string]$device.deviceId
            PNPDeviceID            = [string]$device.deviceId
            PNPClass               = $device['deviceClass']
            ClassGuid              = $classGuid
            Manufacturer           = $device['manufacturer']
            Service                = $service
            Status                 = $status
            ConfigManagerErrorCode = $code
            Present                = $true
            HardwareID             = [string[]]@($device['hardwareIds'])
        }
    }
}

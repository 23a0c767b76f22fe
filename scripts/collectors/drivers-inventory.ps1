# Inventory of Plug and Play devices with their drivers and a verdict on each.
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

$listName = 'drivers'
$probe = {
    $ErrorActionPreference = 'Stop'
    function Get-Text($value) {
        if ($null -eq $value) { return $null }
        return ([string]$value).Trim()
    }
    $entities = @{}
    foreach ($entity in @(Get-CimInstance -ClassName Win32_PnPEntity)) {
        if ($entity.PNPDeviceID) { $entities[[string]$entity.PNPDeviceID] = $entity }
    }
    # The driver file a device's service loads: the leaf of the kernel driver's image path. Without
    # it the devices are still listed, only without their file.
    $driverFiles = @{}
    try {
        foreach ($systemDriver in @(Get-CimInstance -ClassName Win32_SystemDriver)) {
            if ($systemDriver.Name -and $systemDriver.PathName) { $driverFiles[[string]$systemDriver.Name] = Split-Path -Leaf ([string]$systemDriver.PathName) }
        }
    } catch {
        $driverFiles = @{}
    }
    $drivers = New-Object System.Collections.ArrayList
    foreach ($driver in @(Get-CimInstance -ClassName Win32_PnPSignedDriver)) {
        $deviceId = Get-Text $driver.DeviceID
        $name = Get-Text $driver.DeviceName
        if (-not $deviceId -or -not $name) { continue }
        $entity = $null
        if ($entities.ContainsKey($deviceId)) { $entity = $entities[$deviceId] }
        # The signed driver names the setup class in capitals and only the first hardware id; the
        # device itself has the class as registered and every id.
        $class = Get-Text $driver.DeviceClass
        $hardwareIds = @(@($driver.HardWareID) | Where-Object { $_ } | ForEach-Object { [string]$_ })
        $code = 0; $status = $null; $driverFile = $null
        if ($null -ne $entity) {
            $code = [int]$entity.ConfigManagerErrorCode
            $status = Get-Text $entity.Status
            if ($entity.PSObject.Properties['PNPClass'] -and $entity.PNPClass) { $class = Get-Text $entity.PNPClass }
            $ids = @(@($entity.HardwareID) | Where-Object { $_ } | ForEach-Object { [string]$_ })
            if ($ids.Count -gt 0) { $hardwareIds = $ids }
            if ($entity.Service -and $driverFiles.ContainsKey([string]$entity.Service)) { $driverFile = $driverFiles[[string]$entity.Service] }
        }
        $signed = [bool]$driver.IsSigned
        # 22 is a device disabled on purpose; other codes are faults; an unsigned driver deserves a look.
        $assessment = 'healthy'
        if ($code -eq 22) { $assessment = 'disabled' } elseif ($code -ne 0) { $assessment = 'deviceError' } elseif (-not $signed) { $assessment = 'unsignedReview' }
        $date = $null
        if ($driver.DriverDate) { try { $date = ([datetime]$driver.DriverDate).ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture) } catch { } }
        [void]$drivers.Add([ordered]@{
            id                     = $deviceId
            deviceName             = $name
            deviceId               = $deviceId
            deviceClass            = $class
            classGuid              = Get-Text $driver.ClassGuid
            manufacturer           = Get-Text $driver.Manufacturer
            provider               = Get-Text $driver.DriverProviderName
            version                = Get-Text $driver.DriverVersion
            driverDate             = $date
            infName                = Get-Text $driver.InfName
            driverName             = $driverFile
            signer                 = Get-Text $driver.Signer
            pnpStatus              = $status
            isSigned               = $signed
            hardwareIds            = $hardwareIds
            configManagerErrorCode = $code
            assessment             = $assessment
        })
    }
    [ordered]@{ computerName = $env:COMPUTERNAME; drivers = @($drivers) }
}

try {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock $probe -TimeoutSeconds 120
    $document = [ordered]@{
        schemaVersion = '1.0'
        computerName  = [string](Get-TelvoraValue $facts 'computerName' (Get-TelvoraNormalizedTarget $TargetComputerName))
        collectedAt   = (Get-TelvoraTimestamp)
    }
    $document[$listName] = ConvertTo-TelvoraList (Get-TelvoraValue $facts $listName)
    Write-TelvoraDocument -Document $document
} catch {
    # No partial inventory is printed: the host reports this text as the failure of the command.
    Write-TelvoraErrorLine -Text ('The inventory could not be collected: ' + (Get-TelvoraFailureMessage $_))
    exit 1
}
exit 0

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
    $entities = @{}
    foreach ($entity in @(Get-CimInstance -ClassName Win32_PnPEntity)) {
        if ($entity.PNPDeviceID) { $entities[[string]$entity.PNPDeviceID] = $entity }
    }
    $drivers = @()
    foreach ($driver in @(Get-CimInstance -ClassName Win32_PnPSignedDriver)) {
        $deviceId = [string]$driver.DeviceID
        $name = [string]$driver.DeviceName
        if (-not $deviceId -or -not $name) { continue }
        $entity = $null
        if ($entities.ContainsKey($deviceId)) { $entity = $entities[$deviceId] }
        $code = 0; $status = $null; $service = $null
        if ($null -ne $entity) { $code = [int]$entity.ConfigManagerErrorCode; $status = [string]$entity.Status; $service = [string]$entity.Service }
        $signed = [bool]$driver.IsSigned
        # 22 is a device disabled on purpose; other codes are faults; an unsigned driver deserves a look.
        $assessment = 'healthy'
        if ($code -eq 22) { $assessment = 'disabled' } elseif ($code -ne 0) { $assessment = 'deviceError' } elseif (-not $signed) { $assessment = 'unsignedReview' }
        $date = $null
        if ($driver.DriverDate) { try { $date = ([datetime]$driver.DriverDate).ToString('yyyy-MM-dd', [Globalization.CultureInfo]::InvariantCulture) } catch { } }
        $drivers += [ordered]@{
            id                     = $deviceId
            deviceName             = $name
            deviceId               = $deviceId
            deviceClass            = [string]$driver.DeviceClass
            classGuid              = [string]$driver.ClassGuid
            manufacturer           = [string]$driver.Manufacturer
            provider               = [string]$driver.DriverProviderName
            version                = [string]$driver.DriverVersion
            driverDate             = $date
            infName                = [string]$driver.InfName
            driverName             = $service
            signer                 = [string]$driver.Signer
            pnpStatus              = $status
            isSigned               = $signed
            hardwareIds            = @(@($driver.HardWareID) | Where-Object { $_ } | ForEach-Object { [string]$_ })
            configManagerErrorCode = $code
            assessment             = $assessment
        }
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

# Inventory of the target computer and the time since its last start.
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
    function ConvertTo-ProbeTime($value) {
        if ($null -eq $value) { return $null }
        try { return ([datetime]$value).ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture) } catch { return $null }
    }
    $os = Get-CimInstance -ClassName Win32_OperatingSystem
    $computer = $null; $bios = $null; $processors = @(); $disk = $null
    try { $computer = Get-CimInstance -ClassName Win32_ComputerSystem } catch { $errors += @{ area = 'Computer system'; message = $_.Exception.Message } }
    try { $bios = Get-CimInstance -ClassName Win32_BIOS } catch { $errors += @{ area = 'Firmware'; message = $_.Exception.Message } }
    try { $processors = @(Get-CimInstance -ClassName Win32_Processor) } catch { $errors += @{ area = 'Processor'; message = $_.Exception.Message } }
    $systemDrive = $env:SystemDrive
    if (-not $systemDrive) { $systemDrive = 'C:' }
    try { $disk = Get-CimInstance -ClassName Win32_LogicalDisk -Filter "DeviceID='$systemDrive'" } catch { $errors += @{ area = 'System drive'; message = $_.Exception.Message } }

    $displayVersion = $null; $ubr = $null
    try {
        $current = Get-ItemProperty -Path 'HKLM:\SOFTWARE\Microsoft\Windows NT\CurrentVersion'
        if ($current.PSObject.Properties['DisplayVersion']) { $displayVersion = [string]$current.DisplayVersion }
        elseif ($current.PSObject.Properties['ReleaseId']) { $displayVersion = [string]$current.ReleaseId }
        if ($current.PSObject.Properties['UBR']) { $ubr = [int]$current.UBR }
    } catch { $errors += @{ area = 'Windows version'; message = $_.Exception.Message } }

    $secureBoot = $null
    try { $secureBoot = [bool](Confirm-SecureBootUEFI) } catch { $secureBoot = $null }
    $tpmPresent = $null; $tpmReady = $null; $tpmVersion = $null
    try {
        $tpm = Get-CimInstance -Namespace 'root\cimv2\Security\MicrosoftTpm' -ClassName Win32_Tpm
        if ($null -eq $tpm) { $tpmPresent = $false } else {
            $tpmPresent = $true
            $tpmVersion = [string]$tpm.SpecVersion
            $tpmReady = [bool]($tpm.IsEnabled_InitialValue -and $tpm.IsActivated_InitialValue)
        }
    } catch { $tpmPresent = $null }
    # Windows records at boot whether it started from legacy BIOS (1) or UEFI (2) firmware.
    $firmwareType = $null
    try {
        $control = Get-ItemProperty -Path 'HKLM:\SYSTEM\CurrentControlSet\Control'
        if ($control.PSObject.Properties['PEFirmwareType']) {
            $code = [int]$control.PEFirmwareType
            if ($code -eq 1) { $firmwareType = 'BIOS' } elseif ($code -eq 2) { $firmwareType = 'UEFI' }
        }
    } catch { $errors += @{ area = 'Firmware type'; message = $_.Exception.Message } }

    $lastBoot = $os.LastBootUpTime
    $uptimeDays = $null
    if ($null -ne $lastBoot) { $uptimeDays = [math]::Round(((Get-Date) - $lastBoot).TotalDays, 1) }
    $processor = $null; $cores = 0; $logical = 0
    foreach ($cpu in $processors) {
        if (-not $processor) { $processor = ([string]$cpu.Name).Trim() }
        $cores += [int]$cpu.NumberOfCores
        $logical += [int]$cpu.NumberOfLogicalProcessors
    }
    $loggedOnUser = $null; $manufacturer = $null; $model = $null; $systemType = $null; $memoryBytes = $null
    if ($null -ne $computer) {
        $loggedOnUser = [string]$computer.UserName
        $manufacturer = [string]$computer.Manufacturer
        $model = [string]$computer.Model
        $systemType = [string]$computer.SystemType
        $memoryBytes = [double]$computer.TotalPhysicalMemory
    }
    $serial = $null; $biosManufacturer = $null; $biosVersion = $null; $biosDate = $null
    if ($null -ne $bios) {
        $serial = [string]$bios.SerialNumber
        $biosManufacturer = [string]$bios.Manufacturer
        $biosVersion = [string]$bios.SMBIOSBIOSVersion
        $biosDate = ConvertTo-ProbeTime $bios.ReleaseDate
    }
    $capacity = $null; $free = $null
    if ($null -ne $disk) { $capacity = [double]$disk.Size; $free = [double]$disk.FreeSpace }

    [ordered]@{
        device      = [ordered]@{ computerName = $env:COMPUTERNAME; manufacturer = $manufacturer; model = $model; serialNumber = $serial; systemType = $systemType; loggedOnUser = $loggedOnUser }
        windows     = [ordered]@{ caption = [string]$os.Caption; displayVersion = $displayVersion; buildNumber = [string]$os.BuildNumber; updateBuildRevision = $ubr; architecture = [string]$os.OSArchitecture; installDate = (ConvertTo-ProbeTime $os.InstallDate); lastBootTime = (ConvertTo-ProbeTime $lastBoot) }
        hardware    = [ordered]@{ processor = $processor; physicalCores = $cores; logicalProcessors = $logical; memoryBytes = $memoryBytes }
        session     = [ordered]@{ uptimeDays = $uptimeDays; loggedOnUser = $loggedOnUser }
        firmware    = [ordered]@{ manufacturer = $biosManufacturer; biosVersion = $biosVersion; biosReleaseDate = $biosDate; firmwareType = $firmwareType }
        security    = [ordered]@{ secureBootEnabled = $secureBoot; tpmPresent = $tpmPresent; tpmVersion = $tpmVersion; tpmReady = $tpmReady }
        storage     = [ordered]@{ systemDrive = $systemDrive; capacityBytes = $capacity; freeBytes = $free }
        probeErrors = @($errors)
    }
}

$interpret = {
    param($facts)
    $information = [ordered]@{}
    foreach ($group in @('device', 'windows', 'hardware', 'session', 'firmware', 'security', 'storage')) {
        $information[$group] = Get-TelvoraValue $facts $group ([ordered]@{})
    }
    $caption = [string](Get-TelvoraValue $information['windows'] 'caption' 'Windows')
    $build = [string](Get-TelvoraValue $information['windows'] 'buildNumber' '')
    $signals = @(New-TelvoraSignal -Id 'system.information' -Status 'ok' -Description "$caption build $build." -RawData $information)

    $uptimeDays = Get-TelvoraValue $information['session'] 'uptimeDays'
    if ($null -eq $uptimeDays) {
        $signals += (New-TelvoraSignal -Id 'system.uptime' -Status 'unknown' -Description 'The time since the last start could not be determined.' -RawData $null)
    } else {
        $wholeDays = [math]::Floor([double]$uptimeDays)
        $status = 'ok'
        if ($wholeDays -ge 14) { $status = 'warning' }
        $lastBootTime = Get-TelvoraValue $information['windows'] 'lastBootTime'
        $signals += (New-TelvoraSignal -Id 'system.uptime' -Status $status -Description "The computer has been running for $wholeDays day(s) since its last start." -RawData ([ordered]@{ uptimeDays = $wholeDays; lastBootTime = $lastBootTime }))
    }
    $signals
}

$result = Invoke-TelvoraCollector -Collector 'system' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result

# The uninstall registry of the stand-in machine: one key per installed application, under the
# 64-bit and 32-bit machine views and the signed-in user's hive, with the values Windows Installer
# and setup programs write there.
$script:UninstallPath = 'Microsoft\Windows\CurrentVersion\Uninstall'

function Get-StandInUninstallKey {
    param([Parameter(Mandatory = $true)] $Machine)
    if ($Machine.Contains('uninstallKeys')) { return $Machine['uninstallKeys'] }
    $keys = @{}
    $machineRoot = 'HKEY_LOCAL_MACHINE\SOFTWARE\' + $script:UninstallPath
    # Every Windows installation carries these: keys of components without a DisplayName.
    foreach ($component in @('AddressBook', 'Connection Manager', 'DirectDrawEx', 'Fontcore', 'IE40', 'IE4Data', 'IE5BAKEX', 'IEData', 'MobileOptionPack', 'SchedulingAgent', 'WIC')) {
        $keys[$machineRoot + '\' + $component] = [ordered]@{ }
        $keys['HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node\' + $script:UninstallPath + '\' + $component] = [ordered]@{ }
    }
    $keys[$machineRoot + '\Connection Manager'] = [ordered]@{ SystemComponent = [int]1 }
    $applications = @()
    if ($Machine.Contains('inventories') -and $Machine.inventories -and $Machine.inventories.Contains('applications')) {
        $applications = @($Machine.inventories.applications)
    }
    # The loaded hives: built-in accounts and each user's classes hive hold no installations.
    foreach ($hive in @('.DEFAULT', 'S-1-5-18', 'S-1-5-19', 'S-1-5-20')) { $keys['HKEY_USERS\' + $hive] = [ordered]@{ } }
    foreach ($application in $applications) {
        if ($application['userSid']) { $keys['HKEY_USERS\' + [string]$application['userSid'] + '_Classes'] = [ordered]@{ } }
    }
    # One plain loop: machines with thousands of installations build this at the start of a run.
    foreach ($application in $applications) {
        $keyName = [string]$application['registryKey']
        if (-not $keyName) { continue }
        $leaf = $keyName.Substring($keyName.LastIndexOf('\') + 1)
        $values = [ordered]@{}
        if ($null -ne $application['name']) { $values['DisplayName'] = [string]$application['name'] }
        if ($null -ne $application['version']) { $values['DisplayVersion'] = [string]$application['version'] }
        if ($null -ne $application['publisher']) { $values['Publisher'] = [string]$application['publisher'] }
        if ($null -ne $application['installDate']) { $values['InstallDate'] = [string]$application['installDate'] }
        $folder = 'C:\Program Files\'
        if ($application['scope'] -eq 'user') { $folder = 'C:\Users\Public\AppData\Local\Programs\' }
        elseif ($application['architecture'] -eq 'x86') { $folder = 'C:\Program Files (x86)\' }
        $values['InstallLocation'] = $folder + [string]$application['name']
        if ($application['productCode']) {
            # Windows Installer products: removed through msiexec, flags as DWORDs.
            $values['UninstallString'] = 'MsiExec.exe /X' + $leaf
            $values['NoModify'] = [int]1
            $values['WindowsInstaller'] = [int]1
        } else {
            $values['UninstallString'] = '"' + $values['InstallLocation'] + '\uninstall.exe"'
        }
        $values['EstimatedSize'] = [int](([string]$application['name']).Length * 1024)
        $keys[($keyName -replace '^HKLM\\', 'HKEY_LOCAL_MACHINE\' -replace '^HKU\\', 'HKEY_USERS\')] = $values
    }
    $Machine['uninstallKeys'] = $keys
    return $keys
}

Register-StandInRegistry -Keys { param($Machine) Get-StandInUninstallKey -Machine $Machine }

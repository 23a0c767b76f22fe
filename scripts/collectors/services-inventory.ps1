# Inventory of every Windows service with its configuration and dependencies.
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

$listName = 'services'
$probe = {
    $ErrorActionPreference = 'Stop'
    # The system's list of critical services, the same one the services collector checks.
    $critical = @('wuauserv', 'BITS', 'CryptSvc', 'Dnscache', 'Dhcp', 'EventLog', 'WinDefend', 'mpssvc', 'RpcSs', 'Winmgmt', 'LanmanWorkstation', 'Schedule', 'BFE', 'RpcEptMapper', 'DcomLaunch', 'SamSs', 'UsoSvc', 'WaaSMedicSvc')
    # What each service needs, as its key lists it (drivers included, names as written there):
    # one pass over the keys instead of asking the service manager once per service.
    # Unreadable keys leave the dependencies empty rather than the inventory missing.
    $required = @{}
    $keys = @()
    try { $keys = @(Get-ChildItem -LiteralPath 'Registry::HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services' -ErrorAction SilentlyContinue) } catch { $keys = @() }
    foreach ($key in $keys) {
        $list = $null
        try { $list = $key.GetValue('DependOnService') } catch { continue }
        if ($null -ne $list) { $required[[string]$key.PSChildName] = @(@($list) | Where-Object { $_ } | ForEach-Object { [string]$_ }) }
    }
    $instances = @(Get-CimInstance -ClassName Win32_Service)
    $dependents = @{}
    foreach ($service in $instances) {
        $name = [string]$service.Name
        if (-not $required.ContainsKey($name)) { continue }
        foreach ($needed in $required[$name]) {
            if (-not $dependents.ContainsKey($needed)) { $dependents[$needed] = New-Object System.Collections.ArrayList }
            [void]$dependents[$needed].Add($name)
        }
    }
    $services = New-Object System.Collections.ArrayList
    foreach ($service in $instances) {
        $name = [string]$service.Name
        $delayed = $false
        if ($service.PSObject.Properties['DelayedAutoStart'] -and $service.DelayedAutoStart) { $delayed = $true }
        $needs = @()
        if ($required.ContainsKey($name)) { $needs = $required[$name] }
        $neededBy = @()
        if ($dependents.ContainsKey($name)) { $neededBy = @($dependents[$name]) }
        [void]$services.Add([ordered]@{
            name              = $name
            displayName       = [string]$service.DisplayName
            state             = [string]$service.State
            startMode         = [string]$service.StartMode
            delayedAutoStart  = $delayed
            processId         = [int]$service.ProcessId
            startName         = [string]$service.StartName
            pathName          = [string]$service.PathName
            serviceType       = [string]$service.ServiceType
            description       = [string]$service.Description
            exitCode          = [int]$service.ExitCode
            requiredServices  = @($needs)
            dependentServices = @($neededBy)
            isTelvoraCritical = ($critical -contains $name)
        })
    }
    [ordered]@{ computerName = $env:COMPUTERNAME; services = @($services) }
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

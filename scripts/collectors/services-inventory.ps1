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
    $critical = @('EventLog', 'RpcSs', 'Dhcp', 'Dnscache', 'wuauserv', 'BITS', 'CryptSvc', 'Winmgmt', 'mpssvc', 'LanmanWorkstation', 'Schedule', 'PlugPlay')
    $dependencies = @{}
    foreach ($service in @(Get-Service -ErrorAction SilentlyContinue)) {
        $required = @(); $dependent = @()
        try { $required = @($service.ServicesDependedOn | ForEach-Object { $_.Name }) } catch { }
        try { $dependent = @($service.DependentServices | ForEach-Object { $_.Name }) } catch { }
        $dependencies[$service.Name] = @{ required = $required; dependent = $dependent }
    }
    $services = @()
    foreach ($service in @(Get-CimInstance -ClassName Win32_Service)) {
        $name = [string]$service.Name
        $links = $dependencies[$name]
        $delayed = $false
        if ($service.PSObject.Properties['DelayedAutoStart'] -and $service.DelayedAutoStart) { $delayed = $true }
        $services += [ordered]@{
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
            requiredServices  = @($(if ($links) { $links.required } else { @() }))
            dependentServices = @($(if ($links) { $links.dependent } else { @() }))
            isTelvoraCritical = ($critical -contains $name)
        }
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

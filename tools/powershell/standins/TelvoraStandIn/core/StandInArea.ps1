# The machine's areas (one file each under machine/): what each answers, and how a run prepares
# and harvests the files it stands in for.
$script:StandInAreas = New-Object System.Collections.ArrayList
$script:CimClasses = @{}
$script:EventSources = @{}
$script:RegistrySources = New-Object System.Collections.ArrayList

function Register-StandInArea {
    # Prepare runs before the script (files the scripts read); Harvest after it (what a repair
    # changed in those files, written back into the model); Attach in every process that takes on
    # the machine, also one that finds its drive already prepared (a remote call's).
    param([Parameter(Mandatory = $true)][string]$Name, [scriptblock]$Prepare, [scriptblock]$Harvest, [scriptblock]$Attach)
    [void]$script:StandInAreas.Add(@{ name = $Name; prepare = $Prepare; harvest = $Harvest; attach = $Attach })
}

function Get-StandInArea { return @($script:StandInAreas) }

function Register-StandInCimClass {
    # Instances: { param($Machine, $Filter) ... } returning hashtables of the class's properties;
    # the query's WQL filter is a hint (those it excludes are dropped anyway).
    param([Parameter(Mandatory = $true)][string]$ClassName, [string]$Namespace = 'root\cimv2', [Parameter(Mandatory = $true)][scriptblock]$Instances)
    $script:CimClasses[($Namespace + ':' + $ClassName).ToLowerInvariant()] = @{ className = $ClassName; namespace = $Namespace; instances = $Instances }
}

function Register-StandInEventSource {
    # Events: { param($Machine) ... } returning hashtables: ProviderName, Id, Level (1 critical,
    # 2 error, 3 warning, 4 information), TimeCreated (UTC DateTime), Message, and optionally Data
    # (an ordered hashtable of the event's named data) and Keywords.
    param([Parameter(Mandatory = $true)][string]$LogName, [Parameter(Mandatory = $true)][scriptblock]$Events)
    $key = $LogName.ToLowerInvariant()
    if (-not $script:EventSources.ContainsKey($key)) { $script:EventSources[$key] = New-Object System.Collections.ArrayList }
    [void]$script:EventSources[$key].Add($Events)
}

function Register-StandInRegistry {
    # Keys: { param($Machine) ... } returning a hashtable of key paths written 'HKLM:\...' to an
    # ordered hashtable of their values. Several areas may describe keys; later ones add values.
    param([Parameter(Mandatory = $true)][scriptblock]$Keys)
    [void]$script:RegistrySources.Add($Keys)
}

$script:ProcessSource = $null
function Register-StandInProcessList {
    # Processes: { param($Machine) ... } returning hashtables as Get-Process shows them: Id,
    # ProcessName, Name, CPU (seconds), WorkingSet64 (bytes).
    param([Parameter(Mandatory = $true)][scriptblock]$Processes)
    $script:ProcessSource = $Processes
}

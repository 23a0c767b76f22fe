# Device summary by class. No command runs it; it is kept as a quick standalone look at the devices
# and prints a small document of its own.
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
    $classes = @{}
    $problems = 0
    $entities = @(Get-CimInstance -ClassName Win32_PnPEntity)
    foreach ($entity in $entities) {
        $class = [string]$entity.PNPClass
        if (-not $class) { $class = 'Unknown' }
        if ($classes.ContainsKey($class)) { $classes[$class]++ } else { $classes[$class] = 1 }
        if ([int]$entity.ConfigManagerErrorCode -ne 0) { $problems++ }
    }
    $list = @($classes.GetEnumerator() | Sort-Object -Property Name | ForEach-Object { [ordered]@{ deviceClass = [string]$_.Name; count = [int]$_.Value } })
    [ordered]@{ computerName = $env:COMPUTERNAME; deviceCount = $entities.Count; problemCount = $problems; classes = $list }
}

try {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock $probe
    Write-TelvoraDocument -Document ([ordered]@{
        schemaVersion = '1.0'
        computerName  = [string](Get-TelvoraValue $facts 'computerName' (Get-TelvoraNormalizedTarget $TargetComputerName))
        collectedAt   = (Get-TelvoraTimestamp)
        deviceCount   = (Get-TelvoraValue $facts 'deviceCount' 0)
        problemCount  = (Get-TelvoraValue $facts 'problemCount' 0)
        classes       = (ConvertTo-TelvoraList (Get-TelvoraValue $facts 'classes'))
    })
} catch {
    Write-TelvoraErrorLine -Text ('The device summary could not be collected: ' + (Get-TelvoraFailureMessage $_))
    exit 1
}
exit 0

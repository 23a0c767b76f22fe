# Construction of Signal records and collector results, and the catalog of scan signals that the
# runner uses to keep every signal in the payload exactly once.
Set-StrictMode -Version Latest

$script:TelvoraSignalCatalog = @(
    @{ id = 'system.information'; source = 'system'; collector = 'system'; name = 'System information' }
    @{ id = 'system.uptime'; source = 'system'; collector = 'system'; name = 'System uptime' }
    @{ id = 'storage.systemDrive.freeSpace'; source = 'storage'; collector = 'storage'; name = 'System drive free space' }
    @{ id = 'windowsUpdate.status'; source = 'windowsUpdate'; collector = 'windows-update'; name = 'Windows Update status' }
    @{ id = 'windowsUpdate.pendingReboot'; source = 'windowsUpdate'; collector = 'pending-reboot'; name = 'Pending restart' }
    @{ id = 'windowsUpdate.service.wuauserv'; source = 'windowsUpdate'; collector = 'windows-update-services'; name = 'Windows Update service' }
    @{ id = 'windowsUpdate.service.bits'; source = 'windowsUpdate'; collector = 'windows-update-services'; name = 'Background Intelligent Transfer Service' }
    @{ id = 'windowsUpdate.service.cryptsvc'; source = 'windowsUpdate'; collector = 'windows-update-services'; name = 'Cryptographic Services' }
    @{ id = 'windowsUpdate.service.UsoSvc'; source = 'windowsUpdate'; collector = 'windows-update-services'; name = 'Update Orchestrator Service' }
    @{ id = 'windowsUpdate.service.WaaSMedicSvc'; source = 'windowsUpdate'; collector = 'windows-update-services'; name = 'Windows Update Medic Service' }
    @{ id = 'windowsUpdate.softwareDistribution'; source = 'windowsUpdate'; collector = 'software-distribution'; name = 'SoftwareDistribution cache' }
    @{ id = 'security.defender.status'; source = 'security'; collector = 'security'; name = 'Microsoft Defender and firewall' }
    @{ id = 'services.critical.status'; source = 'services'; collector = 'services'; name = 'Critical Windows services' }
    @{ id = 'startup.items.count'; source = 'startup'; collector = 'startup'; name = 'Startup applications' }
    @{ id = 'performance.bootLogon'; source = 'performance'; collector = 'boot-logon'; name = 'Boot and sign-in performance' }
    @{ id = 'applications.reliability'; source = 'applications'; collector = 'application-reliability'; name = 'Application reliability' }
    @{ id = 'devices.problemDevices'; source = 'devices'; collector = 'devices'; name = 'Problem devices' }
    @{ id = 'devices.hardwareReliability'; source = 'devices'; collector = 'hardware-reliability'; name = 'Hardware reliability' }
    @{ id = 'system.recentChanges'; source = 'system'; collector = 'recent-changes'; name = 'Recent changes' }
    @{ id = 'network.basicConnectivity'; source = 'network'; collector = 'network'; name = 'Basic network connectivity' }
    @{ id = 'memory.physical.usage'; source = 'performance'; collector = 'memory'; name = 'Physical memory usage' }
    @{ id = 'cpu.load.average'; source = 'performance'; collector = 'cpu'; name = 'Processor load' }
    @{ id = 'wmi.health'; source = 'wmi'; collector = 'wmi-health'; name = 'WMI health' }
    @{ id = 'eventLog.system.recentCriticalErrors'; source = 'eventLog'; collector = 'event-log'; name = 'Recent System log errors' }
    @{ id = 'componentStore.health'; source = 'componentStore'; collector = 'component-store'; name = 'Component Store health' }
    @{ id = 'componentStore.dism.checkHealth'; source = 'componentStore'; collector = 'dism-check-health'; name = 'DISM CheckHealth' }
    @{ id = 'servicing.cbs.recentErrors'; source = 'componentStore'; collector = 'cbs-recent'; name = 'Recent CBS servicing errors' }
    @{ id = 'upgrade.panther.analysis'; source = 'upgrade'; collector = 'panther-upgrade'; name = 'Windows upgrade logs' }
    @{ id = 'componentStore.dism.scanHealth'; source = 'componentStore'; collector = 'dism-scan-health'; name = 'DISM ScanHealth'; onDemand = $true }
    @{ id = 'system.sfc.verifyOnly'; source = 'system'; collector = 'sfc-verify-only'; name = 'SFC VerifyOnly'; onDemand = $true }
)

function Get-TelvoraSignalDefinition {
    param([Parameter(Mandatory = $true)][string]$Id)
    foreach ($entry in $script:TelvoraSignalCatalog) {
        if ($entry.id -ceq $Id) { return $entry }
    }
    throw (New-Object System.ArgumentException("Unknown signal id $Id."))
}

function Get-TelvoraCollectorSignalIds {
    param([Parameter(Mandatory = $true)][string]$Collector)
    $ids = @()
    foreach ($entry in $script:TelvoraSignalCatalog) {
        if ($entry.collector -ceq $Collector) { $ids += $entry.id }
    }
    return , $ids
}

function New-TelvoraSignal {
    param(
        [Parameter(Mandatory = $true)][string]$Id,
        [Parameter(Mandatory = $true)][ValidateSet('ok', 'warning', 'critical', 'unknown')][string]$Status,
        [Parameter(Mandatory = $true)][string]$Description,
        [AllowNull()] $RawData,
        [string]$Name
    )
    $definition = Get-TelvoraSignalDefinition -Id $Id
    if (-not $Name) { $Name = $definition.name }
    $signal = [ordered]@{
        id          = $Id
        source      = $definition.source
        name        = $Name
        status      = $Status
        description = $Description
        collectedAt = (Get-TelvoraTimestamp)
    }
    if ($null -ne $RawData) { $signal.rawData = $RawData }
    return $signal
}

function New-TelvoraUnknownSignal {
    param([Parameter(Mandatory = $true)][string]$Id, [string]$Reason)
    if (-not $Reason) { $Reason = 'The collector could not determine this fact.' }
    return (New-TelvoraSignal -Id $Id -Status 'unknown' -Description $Reason -RawData $null)
}

function New-TelvoraLimitation {
    param(
        [Parameter(Mandatory = $true)][string]$Collector,
        [Parameter(Mandatory = $true)][ValidateSet('missing', 'timeout', 'accessDenied', 'unavailable', 'invalidOutput', 'executionFailed', 'collectorReportedError')][string]$Category,
        [Parameter(Mandatory = $true)][string]$Message
    )
    return [ordered]@{
        collector  = $Collector
        category   = $Category
        message    = $Message
        observedAt = (Get-TelvoraTimestamp)
    }
}

function New-TelvoraCollectorResult {
    param(
        [Parameter(Mandatory = $true)][string]$Collector,
        [object[]]$Signals = @(),
        [object[]]$Limitations = @()
    )
    return [ordered]@{
        collector   = $Collector
        signals     = @($Signals | Where-Object { $null -ne $_ })
        limitations = @($Limitations | Where-Object { $null -ne $_ })
    }
}

function Get-TelvoraValue {
    # Reads a member from a hashtable or an object (remote facts arrive as objects) without
    # tripping strict mode when it is absent.
    param([AllowNull()] $InputObject, [Parameter(Mandatory = $true)][string]$Name, [AllowNull()] $Default = $null)
    if ($null -eq $InputObject) { return $Default }
    if ($InputObject -is [System.Collections.IDictionary]) {
        if ($InputObject.Contains($Name) -and $null -ne $InputObject[$Name]) { return $InputObject[$Name] }
        return $Default
    }
    $property = $InputObject.PSObject.Properties[$Name]
    if ($null -ne $property -and $null -ne $property.Value) { return $property.Value }
    return $Default
}

function ConvertTo-TelvoraList {
    # Lists stay JSON arrays whatever PowerShell's pipeline made of them (one element or none).
    param([AllowNull()] $Value)
    if ($null -eq $Value) { return , @() }
    return , @($Value)
}

function Get-TelvoraProbeLimitations {
    # Probes record partial failures as { area, message }; each becomes one limitation.
    param([Parameter(Mandatory = $true)][string]$Collector, [AllowNull()] $Facts)
    $limitations = @()
    foreach ($failure in (ConvertTo-TelvoraList (Get-TelvoraValue $Facts 'probeErrors'))) {
        $message = [string](Get-TelvoraValue $failure 'message' 'Unknown failure.')
        $area = [string](Get-TelvoraValue $failure 'area' '')
        if ($area) { $message = "${area}: $message" }
        $limitations += (New-TelvoraLimitation -Collector $Collector -Category (Get-TelvoraLimitationCategory $message) -Message $message)
    }
    return , $limitations
}

function Invoke-TelvoraCollector {
    # Runs the probe on the target and turns its facts into signals. Nothing escapes: a failure
    # gives every signal of the collector with status "unknown" and one limitation.
    param(
        [Parameter(Mandatory = $true)][string]$Collector,
        [AllowNull()][string]$TargetComputerName,
        [Parameter(Mandatory = $true)][scriptblock]$Probe,
        [Parameter(Mandatory = $true)][scriptblock]$Interpret,
        [object[]]$ProbeArguments = @(),
        [int]$TimeoutSeconds = 90
    )
    try {
        $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock $Probe -ArgumentList $ProbeArguments -TimeoutSeconds $TimeoutSeconds
        $signals = @(& $Interpret $facts)
        $limitations = Get-TelvoraProbeLimitations -Collector $Collector -Facts $facts
        return (New-TelvoraCollectorResult -Collector $Collector -Signals $signals -Limitations $limitations)
    } catch {
        $failure = $_
        $message = Get-TelvoraFailureMessage $failure
        $category = Get-TelvoraLimitationCategory $failure
        $signals = @()
        foreach ($id in (Get-TelvoraCollectorSignalIds -Collector $Collector)) {
            $signals += (New-TelvoraUnknownSignal -Id $id -Reason "The $Collector collector could not determine this fact: $message")
        }
        $limitation = New-TelvoraLimitation -Collector $Collector -Category $category -Message $message
        return (New-TelvoraCollectorResult -Collector $Collector -Signals $signals -Limitations @($limitation))
    }
}

function Publish-TelvoraCollectorResult {
    # Inside the scan runner the result travels as an object; run on its own, the collector prints it.
    param([Parameter(Mandatory = $true)] $Result)
    $mode = Get-Variable -Name TelvoraCollectorMode -Scope Global -ValueOnly -ErrorAction SilentlyContinue
    if ($mode -eq 'object') {
        return $Result
    }
    Write-TelvoraDocument -Document $Result
}

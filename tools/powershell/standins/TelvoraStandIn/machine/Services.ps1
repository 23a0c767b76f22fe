# The Windows services of the stand-in machine: Win32_Service and the Services registry keys,
# answered from the machine's service table (the services inventory telvora-sim gives for it).
# Starting, stopping or reconfiguring a service changes that table for the rest of the run and
# the model's "services.overrides", which the next scan reads.
$script:StartValues = @{ 'Boot' = 0; 'System' = 1; 'Auto' = 2; 'Manual' = 3; 'Disabled' = 4 }

function Get-StandInServiceTable {
    $machine = Get-StandInMachine
    if (-not $machine.Contains('inventories') -or $null -eq $machine.inventories -or -not $machine.inventories.Contains('services')) { return @() }
    return @($machine.inventories.services).Where({ $null -ne $_ })
}

function Find-StandInService {
    # The service of that name, compared as Windows compares service names (without regard to case).
    param([Parameter(Mandatory = $true)][string]$Name)
    $machine = Get-StandInMachine
    $index = $machine['standInServiceIndex']
    if ($null -eq $index) {
        # Names never change during a run: the index is built once.
        $index = New-Object 'System.Collections.Generic.Dictionary[string,object]' ([StringComparer]::OrdinalIgnoreCase)
        foreach ($service in Get-StandInServiceTable) { $index[[string]$service.name] = $service }
        Set-StandInMachineValue -Name 'standInServiceIndex' -Value $index
    }
    $service = $null
    if ($index.TryGetValue($Name, [ref]$service)) { return $service }
    return $null
}

function Set-StandInMachineValue {
    # Runspaces of one scan share the machine: what they build from it is stored under its lock.
    param([Parameter(Mandatory = $true)][string]$Name, [AllowNull()] $Value)
    $machine = Get-StandInMachine
    [System.Threading.Monitor]::Enter($machine.SyncRoot)
    try { $machine[$Name] = $Value } finally { [System.Threading.Monitor]::Exit($machine.SyncRoot) }
}

function Set-StandInServiceChange {
    # Records a new start mode and/or state: in the table this run reads, and as an override of
    # the model, merged into the one the service may already have (as telvora-sim's repairs do).
    param([Parameter(Mandatory = $true)] $Service, [string]$StartMode, [string]$State, [Nullable[bool]]$DelayedAutoStart)
    $change = [ordered]@{}
    if ($StartMode) { $Service['startMode'] = $StartMode; $change['startMode'] = $StartMode }
    if ($null -ne $DelayedAutoStart) { $Service['delayedAutoStart'] = [bool]$DelayedAutoStart; $change['delayedAutoStart'] = [bool]$DelayedAutoStart }
    if ($State) {
        if ($State -eq 'Running' -and [string]$Service.state -ne 'Running') {
            # A new process: any stable identifier does, as long as it is not 0.
            $seed = 0
            foreach ($character in ([string]$Service.name).ToCharArray()) { $seed = ($seed * 31 + [int]$character) % 15000 }
            $Service['processId'] = 400 + 4 * $seed
        }
        if ($State -ne 'Running') { $Service['processId'] = 0 }
        $Service['state'] = $State
        $Service['exitCode'] = 0
        $change['state'] = $State
    }
    $model = Get-StandInModel
    if (-not $model.Contains('services') -or $null -eq $model.services) { $model['services'] = [ordered]@{} }
    if (-not $model.services.Contains('overrides') -or $null -eq $model.services.overrides) { $model.services['overrides'] = [ordered]@{} }
    $overrides = $model.services.overrides
    $merged = [ordered]@{}
    foreach ($key in @($overrides.Keys)) {
        if ([string]$key -ine [string]$Service.name) { continue }
        foreach ($member in $overrides[$key].Keys) { $merged[$member] = $overrides[$key][$member] }
        $overrides.Remove($key)
    }
    foreach ($member in $change.Keys) { $merged[$member] = $change[$member] }
    $overrides[[string]$Service.name] = $merged
    Set-StandInMachineValue -Name 'standInWin32Service' -Value $null
    Set-StandInMachineValue -Name 'standInServiceKeys' -Value $null
    Set-StandInMachineChanged
}

function ConvertTo-StandInWin32Service {
    param([Parameter(Mandatory = $true)] $Service, [string]$ComputerName)
    $running = ([string]$Service.state -eq 'Running')
    [ordered]@{
        Name                    = [string]$Service.name
        DisplayName             = [string]$Service.displayName
        Caption                 = [string]$Service.displayName
        Description             = [string]$Service.description
        State                   = [string]$Service.state
        Status                  = 'OK'
        Started                 = $running
        StartMode               = [string]$Service.startMode
        DelayedAutoStart        = [bool]$Service.delayedAutoStart
        ProcessId               = [uint32]$Service.processId
        PathName                = [string]$Service.pathName
        StartName               = [string]$Service.startName
        ServiceType             = [string]$Service.serviceType
        ExitCode                = [uint32]$Service.exitCode
        ServiceSpecificExitCode = [uint32]0
        AcceptStop              = $running
        AcceptPause             = $false
        ErrorControl            = 'Normal'
        DesktopInteract         = $false
        CheckPoint              = [uint32]0
        WaitHint                = [uint32]0
        TagId                   = [uint32]0
        InstallDate             = $null
        SystemName              = $ComputerName
        CreationClassName       = 'Win32_Service'
        SystemCreationClassName = 'Win32_ComputerSystem'
    }
}

Register-StandInCimClass -ClassName 'Win32_Service' -Instances {
    param($Machine, $Filter)
    # Scripts ask for services one name at a time, on machines with thousands of them.
    if ($Filter -match "^\s*Name\s*=\s*'([^']*)'\s*$") {
        $service = Find-StandInService -Name $Matches[1]
        if ($null -ne $service) { ConvertTo-StandInWin32Service -Service $service -ComputerName ([string]$Machine.computerName) }
        return
    }
    $all = $Machine['standInWin32Service']
    if ($null -eq $all) {
        $all = @(Get-StandInServiceTable | ForEach-Object { ConvertTo-StandInWin32Service -Service $_ -ComputerName ([string]$Machine.computerName) })
        Set-StandInMachineValue -Name 'standInWin32Service' -Value $all
    }
    $all
}

Register-StandInRegistry -Keys {
    param($Machine)
    if ($null -eq $Machine['standInServiceKeys']) {
        # Plain loops: machines with thousands of services build this at the start of a scan.
        $keys = @{}
        foreach ($service in Get-StandInServiceTable) {
            $start = $script:StartValues[[string]$service.startMode]
            if ($null -eq $start) { $start = 3 }
            $type = 32
            if ([string]$service.serviceType -eq 'Own Process') { $type = 16 }
            $values = [ordered]@{
                Type         = $type
                Start        = $start
                ErrorControl = 1
                ImagePath    = [string]$service.pathName
                DisplayName  = [string]$service.displayName
                ObjectName   = [string]$service.startName
                Description  = [string]$service.description
            }
            if ($service.delayedAutoStart) { $values['DelayedAutostart'] = 1 }
            $required = $service.requiredServices
            if ($null -ne $required -and @($required).Count -gt 0) { $values['DependOnService'] = [string[]]@($required) }
            $keys['HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services\' + [string]$service.name] = $values
        }
        Set-StandInMachineValue -Name 'standInServiceKeys' -Value $keys
    }
    $Machine['standInServiceKeys']
}

Register-StandInArea -Name 'Services' -Harvest {
    # A start value written straight into a service's key is its start mode from the next boot on.
    param($Machine, $Root)
    if (-not $Machine.Contains('registryWrites') -or $null -eq $Machine.registryWrites) { return }
    $modes = @{ 0 = 'Boot'; 1 = 'System'; 2 = 'Auto'; 3 = 'Manual'; 4 = 'Disabled' }
    foreach ($write in $Machine.registryWrites) {
        if ($write.key -notmatch '^HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\([^\\]+)$' -or $write.name -ne 'Start') { continue }
        $service = Find-StandInService -Name $Matches[1]
        if ($null -eq $service -or -not $modes.ContainsKey([int]$write.value)) { continue }
        Set-StandInServiceChange -Service $service -StartMode $modes[[int]$write.value]
    }
}

$script:StartTypes = @{ 'Auto' = 'Automatic'; 'Manual' = 'Manual'; 'Disabled' = 'Disabled'; 'Boot' = 'Boot'; 'System' = 'System' }

function ConvertTo-StandInServiceController {
    # A service as Get-Service shows it: Status, StartType and the rest; the services it depends
    # on or that depend on it, and the methods, from the members below (RequiredServices is the
    # type's own alias of ServicesDependedOn).
    param([Parameter(Mandatory = $true)] $Service)
    $startType = $script:StartTypes[[string]$Service.startMode]
    if ($null -eq $startType) { $startType = 'Manual' }
    $serviceType = 'Win32ShareProcess'
    if ([string]$Service.serviceType -eq 'Own Process') { $serviceType = 'Win32OwnProcess' }
    $object = [pscustomobject]@{
        Name                = [string]$Service.name
        ServiceName         = [string]$Service.name
        DisplayName         = [string]$Service.displayName
        Status              = [System.ServiceProcess.ServiceControllerStatus](ConvertTo-StandInServiceStatus $Service.state)
        StartType           = [System.ServiceProcess.ServiceStartMode]$startType
        ServiceType         = [System.ServiceProcess.ServiceType]$serviceType
        CanStop             = ([string]$Service.state -eq 'Running')
        CanPauseAndContinue = $false
        CanShutdown         = $false
        MachineName         = '.'
    }
    foreach ($member in $script:ControllerMembers) { $object.PSObject.Members.Add($member.Copy()) }
    $object.PSObject.TypeNames.Insert(0, 'System.ServiceProcess.ServiceController')
    return $object
}

function Get-StandInRelatedService {
    # The services a service names as required or dependent, as service controllers.
    param([Parameter(Mandatory = $true)][string]$Name, [Parameter(Mandatory = $true)][string]$Member)
    $service = Find-StandInService -Name $Name
    $related = New-Object System.Collections.ArrayList
    if ($null -eq $service -or $null -eq $service[$Member]) { return , $related.ToArray() }
    foreach ($relatedName in @($service[$Member])) {
        if (-not $relatedName) { continue }
        $other = Find-StandInService -Name $relatedName
        if ($null -ne $other) { [void]$related.Add((ConvertTo-StandInServiceController -Service $other)) }
    }
    return , $related.ToArray()
}

# Members of every stand-in service controller, made once and copied: a machine has thousands of
# services. (Made here, their script blocks reach this module's functions.)
$script:ControllerMembers = @(
    [System.Management.Automation.PSScriptProperty]::new('ServicesDependedOn', { Get-StandInRelatedService -Name $this.Name -Member 'requiredServices' })
    [System.Management.Automation.PSScriptProperty]::new('DependentServices', { Get-StandInRelatedService -Name $this.Name -Member 'dependentServices' })
    [System.Management.Automation.PSScriptMethod]::new('Refresh', {
            $current = Find-StandInService -Name $this.Name
            if ($null -ne $current) { $this.Status = [System.ServiceProcess.ServiceControllerStatus](ConvertTo-StandInServiceStatus $current.state) }
        })
    # The stand-in's services change state at once: waiting either finds the state or times out.
    [System.Management.Automation.PSScriptMethod]::new('WaitForStatus', {
            param($DesiredStatus, $Timeout)
            $this.Refresh()
            if ($this.Status -ne [System.ServiceProcess.ServiceControllerStatus]$DesiredStatus) {
                if ($null -eq $Timeout) { Start-Sleep -Seconds 3600 }
                throw [System.ServiceProcess.TimeoutException]::new('Time out has expired and the operation has not been completed.')
            }
        })
    [System.Management.Automation.PSScriptMethod]::new('Start', { TelvoraStandIn\Start-Service -Name $this.Name -ErrorAction Stop; $this.Refresh() })
    [System.Management.Automation.PSScriptMethod]::new('Stop', { TelvoraStandIn\Stop-Service -Name $this.Name -ErrorAction Stop; $this.Refresh() })
)

function ConvertTo-StandInServiceStatus {
    param([AllowNull()] $State)
    $states = @{ 'Running' = 'Running'; 'Stopped' = 'Stopped'; 'Paused' = 'Paused'; 'Start Pending' = 'StartPending'; 'Stop Pending' = 'StopPending'; 'Continue Pending' = 'ContinuePending'; 'Pause Pending' = 'PausePending' }
    if ($states.ContainsKey([string]$State)) { return $states[[string]$State] }
    return 'Stopped'
}

function Resolve-StandInServiceName {
    # The services that names (wildcards allowed) or display names select; a plain name that finds
    # none is the command's non-terminating error, as Windows reports it.
    param([string[]]$Name, [string[]]$DisplayName, [Parameter(Mandatory = $true)] $Cmdlet, [Parameter(Mandatory = $true)][string]$Command)
    $table = Get-StandInServiceTable
    $found = New-Object System.Collections.ArrayList
    $selectors = @()
    foreach ($value in @($Name)) { if ($null -ne $value) { $selectors += @{ text = $value; member = 'name'; label = 'service name' } } }
    foreach ($value in @($DisplayName)) { if ($null -ne $value) { $selectors += @{ text = $value; member = 'displayName'; label = 'display name' } } }
    foreach ($selector in $selectors) {
        $matched = @($table | Where-Object { [string]$_[$selector.member] -like $selector.text })
        if ($matched.Count -eq 0 -and -not [System.Management.Automation.WildcardPattern]::ContainsWildcardCharacters($selector.text)) {
            $failure = New-Object System.InvalidOperationException("Cannot find any service with $($selector.label) '$($selector.text)'.")
            $Cmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, "NoServiceFoundForGiven$(if ($selector.member -eq 'name') { 'Name' } else { 'DisplayName' }),Microsoft.PowerShell.Commands.$Command", 'ObjectNotFound', $selector.text)))
        }
        foreach ($service in $matched) { if (-not $found.Contains($service)) { [void]$found.Add($service) } }
    }
    return @($found)
}

function Write-StandInServiceError {
    # A service command's failure for one service, worded as Windows words it.
    param([Parameter(Mandatory = $true)] $Cmdlet, [Parameter(Mandatory = $true)] $Service, [Parameter(Mandatory = $true)][string]$Message, [Parameter(Mandatory = $true)][string]$ErrorId, [string]$Category = 'OpenError')
    $failure = New-Object System.InvalidOperationException($Message)
    $Cmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, $ErrorId, $Category, [string]$Service.name)))
}

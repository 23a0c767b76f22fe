# Starts services of the stand-in machine, and first the services they depend on, as the Service
# Control Manager does; a disabled service cannot start.
function Start-Service {
    [CmdletBinding(DefaultParameterSetName = 'Default', SupportsShouldProcess = $true)]
    param(
        [Parameter(ParameterSetName = 'Default', Position = 0, Mandatory = $true, ValueFromPipeline = $true, ValueFromPipelineByPropertyName = $true)][Alias('ServiceName')][string[]]$Name,
        [Parameter(ParameterSetName = 'DisplayName', Mandatory = $true)][string[]]$DisplayName,
        [Parameter(ParameterSetName = 'InputObject', Position = 0, Mandatory = $true, ValueFromPipeline = $true)] $InputObject,
        [string[]]$Include,
        [string[]]$Exclude,
        [switch]$PassThru
    )
    process {
        Assert-StandInAnswer -Subject @('Start-Service')
        if ($PSCmdlet.ParameterSetName -eq 'InputObject') { $Name = @($InputObject | ForEach-Object { [string]$_.Name }) }
        $services = if ($PSCmdlet.ParameterSetName -eq 'DisplayName') { Resolve-StandInServiceName -DisplayName $DisplayName -Cmdlet $PSCmdlet -Command 'StartServiceCommand' } else { Resolve-StandInServiceName -Name $Name -Cmdlet $PSCmdlet -Command 'StartServiceCommand' }
        foreach ($service in $services) {
            if ($Include -and -not ($Include | Where-Object { [string]$service.name -like $_ })) { continue }
            if ($Exclude -and ($Exclude | Where-Object { [string]$service.name -like $_ })) { continue }
            Assert-StandInAnswer -Subject @([string]$service.name)
            $blocked = Start-StandInServiceWithDependency -Service $service -Visited @{}
            if ($blocked) {
                Write-StandInServiceError -Cmdlet $PSCmdlet -Service $service -ErrorId 'CouldNotStartService,Microsoft.PowerShell.Commands.StartServiceCommand' -Message "Service '$($service.displayName) ($($service.name))' cannot be started due to the following error: Cannot start service $($service.name) on computer '.'."
                continue
            }
            if ($PassThru) { ConvertTo-StandInServiceController -Service $service }
        }
    }
}

function Start-StandInServiceWithDependency {
    # Starts what the service needs, then the service; returns $true when something is disabled.
    param([Parameter(Mandatory = $true)] $Service, [Parameter(Mandatory = $true)][hashtable]$Visited)
    $key = ([string]$Service.name).ToLowerInvariant()
    if ($Visited.ContainsKey($key)) { return $false }
    $Visited[$key] = $true
    if ([string]$Service.state -eq 'Running') { return $false }
    if ([string]$Service.startMode -eq 'Disabled') { return $true }
    # Drivers the service needs are not in the service table and run already.
    foreach ($requiredName in @($Service.requiredServices | Where-Object { $_ })) {
        $required = Find-StandInService -Name $requiredName
        if ($null -ne $required -and (Start-StandInServiceWithDependency -Service $required -Visited $Visited)) { return $true }
    }
    Set-StandInServiceChange -Service $Service -State 'Running'
    return $false
}

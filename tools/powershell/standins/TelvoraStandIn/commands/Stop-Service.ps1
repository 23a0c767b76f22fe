# Stops services of the stand-in machine; one that running services depend on stops only with
# -Force, which stops those services first, as the Service Control Manager does.
function Stop-Service {
    [CmdletBinding(DefaultParameterSetName = 'Default', SupportsShouldProcess = $true)]
    param(
        [Parameter(ParameterSetName = 'Default', Position = 0, Mandatory = $true, ValueFromPipeline = $true, ValueFromPipelineByPropertyName = $true)][Alias('ServiceName')][string[]]$Name,
        [Parameter(ParameterSetName = 'DisplayName', Mandatory = $true)][string[]]$DisplayName,
        [Parameter(ParameterSetName = 'InputObject', Position = 0, Mandatory = $true, ValueFromPipeline = $true)] $InputObject,
        [string[]]$Include,
        [string[]]$Exclude,
        [switch]$Force,
        [switch]$NoWait,
        [switch]$PassThru
    )
    process {
        Assert-StandInAnswer -Subject @('Stop-Service')
        if ($PSCmdlet.ParameterSetName -eq 'InputObject') { $Name = @($InputObject | ForEach-Object { [string]$_.Name }) }
        $services = if ($PSCmdlet.ParameterSetName -eq 'DisplayName') { Resolve-StandInServiceName -DisplayName $DisplayName -Cmdlet $PSCmdlet -Command 'StopServiceCommand' } else { Resolve-StandInServiceName -Name $Name -Cmdlet $PSCmdlet -Command 'StopServiceCommand' }
        foreach ($service in $services) {
            if ($Include -and -not ($Include | Where-Object { [string]$service.name -like $_ })) { continue }
            if ($Exclude -and ($Exclude | Where-Object { [string]$service.name -like $_ })) { continue }
            Assert-StandInAnswer -Subject @([string]$service.name)
            $running = @(Get-StandInRunningDependent -Service $service)
            if ($running.Count -gt 0 -and -not $Force) {
                Write-StandInServiceError -Cmdlet $PSCmdlet -Service $service -Category 'InvalidOperation' -ErrorId 'ServiceHasDependentServices,Microsoft.PowerShell.Commands.StopServiceCommand' -Message "Cannot stop service '$($service.displayName) ($($service.name))' because it has dependent services. It can only be stopped if the Force flag is set."
                continue
            }
            foreach ($dependent in $running) { Set-StandInServiceChange -Service $dependent -State 'Stopped' }
            if ([string]$service.state -ne 'Stopped') { Set-StandInServiceChange -Service $service -State 'Stopped' }
            if ($PassThru) { ConvertTo-StandInServiceController -Service $service }
        }
    }
}

function Get-StandInRunningDependent {
    # The running services that depend on this one, directly or through others.
    param([Parameter(Mandatory = $true)] $Service, [hashtable]$Seen = @{})
    foreach ($dependentName in @($Service.dependentServices | Where-Object { $_ })) {
        $dependent = Find-StandInService -Name $dependentName
        if ($null -eq $dependent -or $Seen.ContainsKey(([string]$dependent.name).ToLowerInvariant())) { continue }
        $Seen[([string]$dependent.name).ToLowerInvariant()] = $true
        Get-StandInRunningDependent -Service $dependent -Seen $Seen
        if ([string]$dependent.state -eq 'Running') { $dependent }
    }
}

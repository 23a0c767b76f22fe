# The stand-in machine's services (machine/Services.ps1), as the Service Control Manager lists them.
function Get-Service {
    [CmdletBinding(DefaultParameterSetName = 'Default')]
    param(
        [Parameter(ParameterSetName = 'Default', Position = 0, ValueFromPipeline = $true, ValueFromPipelineByPropertyName = $true)][Alias('ServiceName')][string[]]$Name,
        [Parameter(ParameterSetName = 'DisplayName', Mandatory = $true)][string[]]$DisplayName,
        [Parameter(ParameterSetName = 'InputObject', ValueFromPipeline = $true)] $InputObject,
        [string[]]$Include,
        [string[]]$Exclude,
        [Alias('DS')][switch]$DependentServices,
        [Alias('SDO', 'ServicesDependedOn')][switch]$RequiredServices,
        [Alias('Cn')][string[]]$ComputerName
    )
    process {
        Assert-StandInAnswer -Subject @('Get-Service')
        if ($PSCmdlet.ParameterSetName -eq 'InputObject') { $Name = @($InputObject | ForEach-Object { [string]$_.Name }) }
        if ($PSCmdlet.ParameterSetName -eq 'DisplayName') {
            $services = Resolve-StandInServiceName -DisplayName $DisplayName -Cmdlet $PSCmdlet -Command 'GetServiceCommand'
        } elseif ($Name) {
            $services = Resolve-StandInServiceName -Name $Name -Cmdlet $PSCmdlet -Command 'GetServiceCommand'
        } else {
            $services = @(Get-StandInServiceTable | Sort-Object { [string]$_.name })
        }
        foreach ($service in $services) {
            if ($Include -and -not ($Include | Where-Object { [string]$service.name -like $_ })) { continue }
            if ($Exclude -and ($Exclude | Where-Object { [string]$service.name -like $_ })) { continue }
            $controller = ConvertTo-StandInServiceController -Service $service
            if ($DependentServices) { $controller.DependentServices; continue }
            if ($RequiredServices) { $controller.ServicesDependedOn; continue }
            $controller
        }
    }
}

# Changes the start mode or state of a stand-in machine's service.
function Set-Service {
    [CmdletBinding(DefaultParameterSetName = 'Name', SupportsShouldProcess = $true)]
    param(
        [Parameter(ParameterSetName = 'Name', Position = 0, Mandatory = $true, ValueFromPipelineByPropertyName = $true)][Alias('ServiceName', 'SN')][string]$Name,
        [Parameter(ParameterSetName = 'InputObject', Position = 0, Mandatory = $true, ValueFromPipeline = $true)] $InputObject,
        [string]$DisplayName,
        [string]$Description,
        [Alias('StartMode', 'SM', 'ST')][ValidateSet('Automatic', 'AutomaticDelayedStart', 'Manual', 'Disabled', 'Boot', 'System')][string]$StartupType,
        [ValidateSet('Running', 'Stopped', 'Paused')][string]$Status,
        [switch]$Force,
        [switch]$PassThru,
        [Alias('cn')][string[]]$ComputerName
    )
    process {
        Assert-StandInAnswer -Subject @('Set-Service')
        if ($PSCmdlet.ParameterSetName -eq 'InputObject') { $Name = [string]$InputObject.Name }
        $service = Find-StandInService -Name $Name
        if ($null -eq $service) {
            $failure = New-Object System.InvalidOperationException("Service '$Name' was not found on computer '.'.")
            $PSCmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, 'InvalidOperationException,Microsoft.PowerShell.Commands.SetServiceCommand', 'ObjectNotFound', $Name)))
            return
        }
        Assert-StandInAnswer -Subject @([string]$service.name)
        if ($DisplayName) { $service['displayName'] = $DisplayName }
        if ($Description) { $service['description'] = $Description }
        if ($StartupType) {
            $modes = @{ 'Automatic' = 'Auto'; 'AutomaticDelayedStart' = 'Auto'; 'Manual' = 'Manual'; 'Disabled' = 'Disabled'; 'Boot' = 'Boot'; 'System' = 'System' }
            # As Windows PowerShell 5.1: only the delayed start type touches the delayed-start flag.
            $delayed = $null
            if ($StartupType -eq 'AutomaticDelayedStart') { $delayed = $true }
            Set-StandInServiceChange -Service $service -StartMode $modes[$StartupType] -DelayedAutoStart $delayed
        }
        if ($Status -eq 'Running') { TelvoraStandIn\Start-Service -Name $service.name }
        elseif ($Status -eq 'Stopped') { TelvoraStandIn\Stop-Service -Name $service.name -Force:$Force }
        if ($PassThru) { ConvertTo-StandInServiceController -Service $service }
    }
}

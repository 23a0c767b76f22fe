# Values of the stand-in machine's registry keys; file-system items as PowerShell reads them.
function Get-ItemProperty {
    [CmdletBinding(DefaultParameterSetName = 'Path')]
    param(
        [Parameter(ParameterSetName = 'Path', Position = 0, ValueFromPipeline = $true)][string[]]$Path,
        [Parameter(ParameterSetName = 'LiteralPath', ValueFromPipelineByPropertyName = $true)][Alias('PSPath')][string[]]$LiteralPath,
        [Parameter(Position = 1)][string[]]$Name
    )
    process {
        foreach ($item in @($Path) + @($LiteralPath)) {
            if ($null -eq $item) { continue }
            if (-not (Test-StandInRegistryPath $item)) {
                $forward = @{}
                if ($Name) { $forward.Name = $Name }
                if ($PSCmdlet.ParameterSetName -eq 'LiteralPath') { Microsoft.PowerShell.Management\Get-ItemProperty -LiteralPath $item @forward }
                else { Microsoft.PowerShell.Management\Get-ItemProperty -Path $item @forward }
                continue
            }
            $key = Get-StandInRegistryKey -Path $item
            if ($null -eq $key) {
                $failure = New-Object System.Management.Automation.ItemNotFoundException("Cannot find path '$item' because it does not exist.")
                $PSCmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, 'PathNotFound,Microsoft.PowerShell.Commands.GetItemPropertyCommand', 'ObjectNotFound', $item)))
                continue
            }
            if ($Name) {
                foreach ($valueName in $Name) {
                    if (-not $key.values.Contains($valueName)) {
                        $failure = New-Object System.Management.Automation.PSArgumentException("Property $valueName does not exist at path $item.")
                        $PSCmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, 'System.Management.Automation.PSArgumentException,Microsoft.PowerShell.Commands.GetItemPropertyCommand', 'InvalidArgument', $valueName)))
                    }
                }
            }
            ConvertTo-StandInRegistryProperties -Entry $key -Name $Name
        }
    }
}
